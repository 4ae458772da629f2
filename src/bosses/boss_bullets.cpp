/*
 * Runs the boss's shots as groups of bullets, each group following one attack pattern chosen by
 * its kind. A group starts at the boss's position; from then on each pass lets its pattern fire,
 * moves its bullets, tests them against spray and small ice, and counts the frame. Bullets sit in
 * slots inside their group, and bulletsEnd marks how far the loops must look. Spray and kickable
 * ice are gathered before the groups run, and the hit tests depend on that.
 */
#include "bosses/boss_bullets.hpp"

#include <algorithm>
#include <cstring>

#include "audio/sound_request.hpp"
#include "bosses/boss.hpp"
#include "bosses/boss_hazards.hpp"
#include "bosses/boss_stages.hpp"
#include "core/game_state.hpp"
#include "effects/effects.hpp"
#include "effects/screen_shake.hpp"
#include "enemies/spray_particles.hpp"
#include "platform/kit.hpp"
#include "terrain/ice_blocks.hpp"
#include "world/player_record.hpp"

// Indexed by a group's kind. Kinds 9 and 10 have no pattern: such a group fires nothing and is
// freed in its first pass, as it has no live bullets.
const std::array<BossPattern, kBossPatternKinds> BossPatterns{
    BossPattern0,  BossPattern1,  BossPattern2,  BossPattern3,  BossPattern4,
    BossPattern5,  BossPattern6,  BossPattern7,  BossPattern8,  nullptr,
    nullptr,       BossPattern11, BossPattern12, BossPattern13, BossPattern14,
};

namespace {

constexpr double kDrawTurn = 3.14159263;  // the bullet pictures point left
constexpr int32_t kHazardImage = 3;       // no bullet picture: a hazard box, drawn by its own picture

// The kickable small ice blocks, gathered once per pass (and extended by the
// blocks the pass makes) so that bullets look only at them.
struct KickableIceList {
    std::array<int16_t, kIceBlockSlots> slots;
    int32_t count;
};
// Holds slot numbers, not blocks, so an entry can go stale when its block breaks during the pass;
// the hit tests therefore ask IsKickable again.
KickableIceList KickableIce;

bool IsKickable(const BlockCell& block) {
    return block.active != 0 && block.iceMode == IceMode::Kickable;
}

void GatherKickableIce() {
    KickableIce.count = 0;
    for (int32_t i = 0; i < IceBlocksEnd; ++i) {
        if (IsKickable(IceBlocks[i])) KickableIce.slots[KickableIce.count++] = static_cast<int16_t>(i);
    }
}

void AddKickableIce(int32_t slot) {
    if (slot >= 0 && KickableIce.count < kIceBlockSlots) {
        KickableIce.slots[KickableIce.count++] = static_cast<int16_t>(slot);
    }
}

bool OverlapsBullet(const BlockCell& block, const BossBullet& b) {
    return BoxesOverlap(block.left, block.top, block.right, block.bottom, b.left, b.top, b.right, b.bottom);
}

// x and y are the centre: a bullet 40 wide at x 100 spans 80 to 120. The hit tests read only the
// box, so it must be placed again after every move.
void PlaceBulletBox(BossBullet& b) {
    b.left = b.x - b.width / 2;
    b.top = b.y - b.height / 2;
    b.right = b.x + b.width / 2;
    b.bottom = b.y + b.height / 2;
}

void FreeBullet(BossBullet& b) { std::memset(static_cast<void*>(&b), 0, sizeof b); }

bool OffScreen(const BossBullet& b) {
    const double sx = b.x - Camera.x;
    const double sy = b.y - Camera.y;
    return sx < -100 || sx > 900 || sy < -100 || sy > 700;
}

void MoveBossBullets(BossShotGroup& group) {
    // The group's pattern has already run in this pass, so firing stops from the next one; bullets
    // in flight carry on.
    if (Boss.state == BossDefeated) group.active = BossShotGroupState::WindingDown;
    int32_t live = 0;
    int32_t end = 0;
    for (int32_t i = 0; i < group.bulletsEnd; ++i) {
        BossBullet& b = group.bullets[i];
        if (b.active <= 0) continue;
        b.x += b.vx;
        b.y += b.vy;
        b.x += kit::Cos(b.angle) * b.speed;
        b.y += kit::Sin(b.angle) * b.speed;
        PlaceBulletBox(b);
        // The age is tested before it is raised, so a bullet fired from outside the screen gets
        // past its first pass.
        bool ends = OffScreen(b) && b.age > 0;
        b.age += 1;
        // A lifetime of 60 allows 60 passes; the bullet is freed in the 61st, when its age reaches
        // 61.
        if (b.age > b.lifetime) ends = true;
        if (ends) {
            FreeBullet(b);
            continue;
        }
        ++live;
        end = i + 1;
    }
    group.liveBullets = live;
    group.bulletsEnd = end;
    // A group without live bullets is freed even while its pattern is running, so a pattern that
    // pauses must keep a bullet alive.
    if (live == 0) group.active = BossShotGroupState::Free;
}

// Freezes a freezable bullet into a small ice block at its centre.
void FreezeBullet(BossShotGroup& group, BossBullet& b) {
    // The new block joins the list at once, so bullets checked later in the pass can freeze
    // against it.
    AddKickableIce(MakeSmallIce(kNoOwnerEnemy, b.x, b.y));
    FreeBullet(b);
    // The group itself is not freed here: if this was its last bullet, a running pattern is called
    // once more in the next pass before MoveBossBullets counts again.
    --group.liveBullets;
}

void CheckBossBulletHits(BossShotGroup& group) {
    for (int32_t i = 0; i < group.bulletsEnd; ++i) {
        BossBullet& b = group.bullets[i];
        if (b.active != 1) continue;
        if (b.bulletClass == BossBulletClass::Freezable) {
            const int32_t particle = FirstSprayParticleOverlapping(b.left, b.top, b.right, b.bottom);
            if (particle >= 0) {
                EndEffect(particle);
                FreezeBullet(group, b);
                continue;
            }
            for (int32_t n = 0; n < KickableIce.count; ++n) {
                const BlockCell& block = IceBlocks[KickableIce.slots[n]];
                if (IsKickable(block) && OverlapsBullet(block, b)) {
                    FreezeBullet(group, b);
                    // The bullet's slot is zeroed by now, so the search must stop; one bullet
                    // makes at most one block.
                    break;
                }
            }
        } else if (b.bulletClass == BossBulletClass::IceBreaking) {
            // There is no break in this loop: the bullet shatters every kickable block it touches
            // and flies on.
            for (int32_t n = 0; n < KickableIce.count; ++n) {
                BlockCell& block = IceBlocks[KickableIce.slots[n]];
                if (IsKickable(block) && OverlapsBullet(block, b)) {
                    block.active = 0;
                    SpawnIceShatter(block.x, block.y);
                }
            }
        }
    }
}

}  // namespace

// Takes the first free group; if all are busy the request is dropped without notice. The origin
// keeps the place where the boss stood at this moment, even when it moves on.
void StartBossShotGroup(int32_t kind) {
    for (BossShotGroup& group : BossShotGroups) {
        if (group.active != BossShotGroupState::Free) continue;
        group.active = BossShotGroupState::Running;
        group.kind = kind;
        group.frame = 0;
        group.aux = 0;
        group.originX = Boss.x;
        group.originY = Boss.y;
        return;
    }
}

// With bulletsEnd 3 and slot 1 empty this returns 1; with all three in use it returns 3 and raises
// bulletsEnd to 4; with the whole group full it returns -1.
int32_t FindFreeBossBullet(int32_t groupIndex) {
    if (groupIndex < 0 || groupIndex >= kBossShotGroupSlots) return -1;
    BossShotGroup& group = BossShotGroups[groupIndex];
    int32_t i = 0;
    while (i < group.bulletsEnd && group.bullets[i].active != 0) ++i;
    if (i >= kBossBulletsPerGroup) return -1;
    // The caller fills the slot: the passes must reach it.
    if (i >= group.bulletsEnd) group.bulletsEnd = i + 1;
    return i;
}

// Fields not set here stay zero, lifetime included, so the caller must give a lifetime of at least
// 1 or the bullet is freed at its first move. Returns nullptr when the group is full or the index
// is out of range.
BossBullet* TakeBossBullet(int32_t groupIndex, double x, double y, double width, double height) {
    const int32_t i = FindFreeBossBullet(groupIndex);
    if (i < 0) return nullptr;
    BossShotGroup& group = BossShotGroups[groupIndex];
    BossBullet& b = group.bullets[i];
    FreeBullet(b);
    b.active = 1;
    b.x = x;
    b.y = y;
    b.width = width;
    b.height = height;
    b.scale = 1.0;
    b.blendValue = 255;
    PlaceBulletBox(b);
    ++group.liveBullets;
    return &b;
}

BossBullet* FireBossBullet(int32_t group, double x, double y, const BossShotLook& look, double angle,
                           double speed) {
    BossBullet* b = TakeBossBullet(group, x, y, look.width, look.height);
    if (!b) return nullptr;
    b->angle = angle;
    b->speed = speed;
    b->image = look.image;
    b->bulletClass = look.bulletClass;
    b->damage = look.damage;
    b->lifetime = look.lifetime;
    b->additive = look.additive;
    return b;
}

void FireMarkedShot(int32_t group, int sound, const BossShotLook& look, double speed, int ringImage,
                    int trailImage) {
    // The frame count is raised at the end of each pass, so it is 0 only in the first one, and the
    // sound and the aimed shot come once.
    if (BossShotGroups[group].frame == 0) {
        RequestSound(sound);
        FireBossBullet(group, Boss.x, Boss.y, look, AimAtHeroine(), speed);
    }
    MarkIceBreakingShot(group, ringImage, trailImage);
}

double AimAtHeroine() { return kit::Atan2(Player.y - Boss.y, Player.x - Boss.x); }

void RunBossShotGroups() {
    bool any = false;
    for (const BossShotGroup& group : BossShotGroups) any = any || group.active > 0;
    if (!any) return;
    GatherSprayParticles();
    GatherKickableIce();
    for (int32_t g = 0; g < kBossShotGroupSlots; ++g) {
        BossShotGroup& group = BossShotGroups[g];
        if (group.active <= 0) continue;
        if (group.active == BossShotGroupState::Running && group.kind >= 0 &&
            group.kind < kBossPatternKinds && BossPatterns[group.kind] != nullptr) {
            BossPatterns[group.kind](g);
        }
        MoveBossBullets(group);
        CheckBossBulletHits(group);
        group.frame += 1;
    }
}

void DrawBossBullets() {
    kit::SetBilinearFilter(true);
    DrawBossHazardWarnings();
    for (const BossShotGroup& group : BossShotGroups) {
        if (group.active <= 0) continue;
        for (int32_t i = 0; i < group.bulletsEnd; ++i) {
            const BossBullet& b = group.bullets[i];
            if (b.active != 1) continue;
            if (b.image == kHazardImage) {
                DrawBossHazard(b);
                continue;
            }
            if (b.additive == 1) kit::SetBlendMode(kit::BlendAdd, b.blendValue);
            const kit::ImageHandle image =
                b.image >= 0 && b.image < static_cast<int32_t>(BossImages.bullets.size())
                    ? BossImages.bullets[b.image]
                    : -1;
            const float sx = static_cast<float>(b.x - Camera.x + ScreenShake.offsetX);
            const float sy = static_cast<float>(b.y - Camera.y + ScreenShake.offsetY);
            kit::DrawImageRotatedF(sx, sy, b.scale, b.angle - kDrawTurn, image, true, false);
            if (b.additive > 0) kit::SetBlendMode(kit::BlendNone, 0);
        }
    }
    kit::SetBilinearFilter(false);
}

void ClearBossShotGroups() {
    // Bullets from bulletsEnd on are never live, so clearing up to it leaves
    // every group as good as zeroed without touching the whole table.
    for (BossShotGroup& group : BossShotGroups) {
        if (group.bulletsEnd > 0) {
            std::memset(static_cast<void*>(group.bullets.data()), 0,
                        sizeof(BossBullet) * static_cast<size_t>(group.bulletsEnd));
        }
        group.originX = group.originY = 0;
        group.active = group.kind = group.frame = group.aux = 0;
        group.liveBullets = group.bulletsEnd = 0;
    }
}

int32_t BusyBossShotGroups() {
    int32_t busy = 0;
    for (const BossShotGroup& group : BossShotGroups) busy += group.active > 0 ? 1 : 0;
    return busy;
}

void MarkIceBreakingShot(int32_t group, int ringImage, int trailImage) {
    const BossShotGroup& g = BossShotGroups[group];
    // Rings appear at frames 0, 3, 6 and so on up to 57, 20 in all, at the point where the group
    // started and not where the bullet is now.
    if (g.frame < 60 && g.frame % 3 == 0) SpawnRing(ringImage, g.originX, g.originY);
    for (int32_t i = 0; i < g.bulletsEnd; ++i) {
        const BossBullet& b = g.bullets[i];
        if (b.active > 0 && b.bulletClass == BossBulletClass::IceBreaking) {
            SpawnFadingShot(trailImage, b.angle, b.x, b.y);
        }
    }
}
