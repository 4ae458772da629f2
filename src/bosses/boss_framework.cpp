/*
 * Runs a boss fight frame by frame: the stage's driver acts first, then the shared code here
 * handles states, terrain, movement, hits and the end. It all works on the one global Boss, with
 * StageIndex choosing the row in the start, set-up and driver tables. A hit spans two frames: the
 * ice test marks the boss hurt after the driver has run, and the next frame's driver takes the hit
 * point off. The boss then recovers and fights on, or is defeated and hands the scene over.
 * InitBoss must come before BossFrame, because in state BossNone the update does nothing.
 */
#include <cmath>
#include <cstring>

#include "audio/sound_request.hpp"
#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "bosses/boss_stages.hpp"
#include "core/game_state.hpp"
#include "core/run_stats.hpp"
#include "core/state_hash.hpp"
#include "effects/effects.hpp"
#include "enemies/enemy.hpp"
#include "platform/kit.hpp"
#include "terrain/ice_blocks.hpp"

namespace {

constexpr int kSoundBossHit = 25;
constexpr int32_t kTerrainWindow = 1500;
constexpr double kGravity = 0.5;
constexpr double kFallLimit = 12.0;
constexpr double kFloorOffset = 40.0;  // the boss rests with its centre this far above a floor
constexpr int kLargeBodyStage = 4;     // stage 5's boss has a large body

// Where each stage's boss starts and how much it takes.
struct BossStart {
    double x, y;
    int32_t hitPoints;
    double boxWidth, boxHeight;
    double introEffectX, introEffectY;
};
constexpr std::array<BossStart, 6> kBossStarts{{
    {700, 624, 5, 40, 75, 710, 600},
    {520, 560, 3, 40, 75, 0, 0},
    {680, 600, 5, 40, 75, 740, 560},
    {700, 480, 5, 40, 75, 0, 0},
    {720, 440, 12, 120, 60, 720, 300},
    {440, 360, 5, 40, 75, 0, 0},
}};

using BossOperation = void (*)();
constexpr std::array<BossOperation, 6> kBossDrivers{DriveStage1Boss, DriveStage2Boss,
                                                    DriveStage3Boss, DriveStage4Boss,
                                                    DriveStage5Boss, DriveStage6Boss};
constexpr std::array<BossOperation, 6> kBossSetUps{SetUpStage1Boss, SetUpStage2Boss,
                                                   SetUpStage3Boss, SetUpStage4Boss,
                                                   SetUpStage5Boss, SetUpStage6Boss};

// Guards the six-entry tables, which are indexed by StageIndex without a further test.
bool StageHasBoss() { return StageIndex >= 0 && StageIndex < 6; }

void PlaceCircle(ProbeCircle& c, double x, double y, double radius) {
    c.x = x;
    c.y = y;
    c.radius = radius;
}

// Lands on a floor edge and turns at a wall edge the terrain query found.
void RespondToTerrain(const BlockEdge* floor, const BlockEdge* wall) {
    if (floor != nullptr && !Boss.flying) {
        // Only a falling boss lands. One moving up keeps its speed and its airborne mark, so a
        // jump is not cut short while the feet still touch the floor.
        if (Boss.airborne > 0 && Boss.vy > 0) {
            Boss.vy = 0;
            Boss.airborne = 0;
            Boss.onGround = 1;
        }
        // Height of the edge at the boss's x, from its slope. On a level edge at 640, a boss at y
        // 605 reaches 645 and is lifted to 600; one that is higher up is not pulled down.
        const double floorY = kit::Tan(floor->angle) * (Boss.x - floor->x1) + floor->y1;
        if (Boss.y + kFloorOffset > floorY) Boss.y = floorY - kFloorOffset;
    }
    if (wall != nullptr && !Boss.flying) {
        const int32_t above = PointAboveEdge(*wall, Boss.x, Boss.y);
        // Turns only for these two pairings of side and direction. After the turn the same side no
        // longer matches the new vx, so the boss does not flip back on the next frame while it
        // still touches the wall.
        if ((above == 1 && Boss.vx < 0) || (above == 0 && Boss.vx > 0)) {
            Boss.vx = -Boss.vx;
            Boss.mirrored = Boss.mirrored ? 0 : 1;
        }
    }
}

void ApplyGravity() {
    if (Boss.flying) return;
    Boss.vy = std::min(Boss.vy + kGravity, kFallLimit);
}

}  // namespace

void ClearBossTables() {
    // memset clears the padding too, which HashBossState relies on.
    std::memset(static_cast<void*>(&Boss), 0, sizeof Boss);
    BossProgram = BossProgramState{};
    std::memset(static_cast<void*>(BossCompanions.data()), 0, sizeof BossCompanions);
    ClearBossShotGroups();
}

void InitBoss() {
    if (!StageHasBoss()) {
        kit::DebugPrint("stage index %d out of range\n", StageIndex);
        return;
    }
    const BossStart& s = kBossStarts[StageIndex];
    Boss.x = s.x;
    Boss.y = s.y;
    Boss.hitPoints = Boss.maxHitPoints = s.hitPoints;
    Boss.boxWidth = s.boxWidth;
    Boss.boxHeight = s.boxHeight;
    Boss.introEffectX = s.introEffectX;
    Boss.introEffectY = s.introEffectY;
    // Must be set before RefreshBossBox, which returns at once in BossNone and would leave the box
    // unplaced.
    Boss.state = BossFighting;
    Boss.vulnerable = 1;
    Boss.visible = 1;
    Boss.heroineOut = 0;
    Boss.damageFace = 0;
    Boss.mirrored = 0;
    Boss.flying = 0;
    Boss.pose = 0;
    Boss.hurtTimer = 0;
    BossProgram = BossProgramState{};
    RefreshBossBox();
    // Comes last, so the stage's set-up can replace the defaults above.
    kBossSetUps[StageIndex]();
}

// The driver sees the counters as the previous frame left them; they advance only at the end.
// Terrain is answered before the move, so a speed changed by landing, turning or gravity already
// counts in this frame's step.
void UpdateBoss() {
    if (Boss.state == BossNone) return;
    if (Boss.state != BossDefeated && StageHasBoss()) {
        // The drivers take the hit points off; the run counts what they took.
        const int32_t before = Boss.hitPoints;
        kBossDrivers[StageIndex]();
        if (Boss.hitPoints < before) Stats.boss_hits += before - Boss.hitPoints;
    }
    // A hit sets hurtTimer to 0 after this update. The next update lets the driver take the hit
    // point and counts to 1, and the one after that starts recovery here, with stateFrame
    // restarted to time it.
    if (Boss.state == BossRecovering && Boss.stateFrame >= kBossRecoveryFrames) {
        Boss.state = BossFighting;
    } else if (Boss.state == BossHurt && Boss.hurtTimer == 1) {
        Boss.state = BossRecovering;
        Boss.stateFrame = 0;
    }

    const ProbeCircle feet[2] = {Boss.footLeft, Boss.footRight};
    const ProbeCircle head[2] = {Boss.headLeft, Boss.headRight};
    const BlockEdge* floor = nullptr;
    const BlockEdge* wall = nullptr;
    const ProbeCircle body{Boss.x, Boss.y, 0};
    const int32_t touched = CollideCirclesWithMap(feet, head, 2, &floor, &wall, nullptr,
                                                  kTerrainWindow, kTerrainWindow, body, Boss.x, Boss.y);
    if (touched == 1) {
        RespondToTerrain(floor, wall);
        if (Boss.onGround == 1) {
            // On the ground, a raised airborne mark means a jump: vy takes jumpSpeed until contact
            // is lost.
            if (Boss.airborne > 0) Boss.vy = Boss.jumpSpeed;
        } else {
            ApplyGravity();
        }
    } else {
        // Reached by jumping and by walking off an edge alike. The airborne mark is what lets
        // RespondToTerrain land the boss later.
        Boss.onGround = 0;
        Boss.airborne = 1;
        ApplyGravity();
    }

    Boss.hurtTimer += 1;
    Boss.stateFrame += 1;
    Boss.x += Boss.vx;
    Boss.y += Boss.vy;
}

// Places the terrain circles and the hit box around the centre, so it has to run again after each
// move; y grows downward.
void RefreshBossBox() {
    if (Boss.state == BossNone) return;
    const double x = Boss.x, y = Boss.y;
    const double w = Boss.boxWidth, h = Boss.boxHeight;
    // The large body carries its box 120 above the centre: at y 440 with height 60 it spans 290 to
    // 350.
    if (StageIndex == kLargeBodyStage) {
        PlaceCircle(Boss.footLeft, x - 70, y + 150, 15);
        PlaceCircle(Boss.footRight, x + 70, y + 150, 15);
        PlaceCircle(Boss.headLeft, x - 50, y - 50, 12);
        PlaceCircle(Boss.headRight, x + 50, y - 50, 12);
        Boss.boxLeft = x - w / 2;
        Boss.boxRight = x + w / 2;
        Boss.boxTop = y - 120 - h / 2;
        Boss.boxBottom = y - 120 + h / 2;
        return;
    }
    // The foot circles reach 45 below the centre, 5 more than kFloorOffset, so a boss resting on a
    // level floor stays in contact with it.
    PlaceCircle(Boss.footLeft, x - 20, y + 30, 15);
    PlaceCircle(Boss.footRight, x + 20, y + 30, 15);
    PlaceCircle(Boss.headLeft, x - 20, y - 25, 12);
    PlaceCircle(Boss.headRight, x + 20, y - 25, 12);
    Boss.boxLeft = x - w / 2;
    Boss.boxRight = x + w / 2;
    Boss.boxTop = y - h / 2;
    Boss.boxBottom = y + h / 2 - 5;
}

// Only moving kickable blocks hurt, and only a fighting, vulnerable boss. The state is tested once
// before the loop, so several blocks touching in one frame all shatter but cost a single hit
// point.
void CheckBossIceHits() {
    if (Boss.state != BossFighting || Boss.vulnerable != 1) return;
    for (int32_t i = 0; i < IceBlocksEnd; ++i) {
        BlockCell& block = IceBlocks[i];
        if (block.active == 0 || block.iceMode != IceMode::Kickable || block.vx == 0) continue;
        if (!BoxesOverlap(block.left, block.top, block.right, block.bottom, Boss.boxLeft,
                          Boss.boxTop, Boss.boxRight, Boss.boxBottom)) {
            continue;
        }
        RequestSound(kSoundBossHit);
        Boss.state = BossHurt;
        Boss.stateFrame = 0;
        Boss.hurtTimer = 0;
        block.active = 0;
        SpawnIceShatter(block.x, block.y);
        if (block.ownerEnemy >= 0 && block.ownerEnemy < kEnemySlots) {
            Enemies[block.ownerEnemy].hitPoints = -1;
        }
    }
}

// BossHurt is accepted as well, because the last hit point is taken off while the boss is still in
// that state.
void CheckBossDefeat() {
    if ((Boss.state == BossFighting || Boss.state == BossHurt) && Boss.hitPoints <= 0) {
        Boss.state = BossDefeated;
        Boss.stateFrame = 0;
        Boss.heroineOut = 0;
    }
}

void FinishBoss() {
    if (Boss.state != BossDefeated) return;
    // stateFrame is 0 on the frame of defeat and UpdateBoss keeps counting it, so this runs once,
    // one frame later.
    if (Boss.stateFrame == 1) {
        StartEmitter(EmitterBossDefeat, Boss.x, Boss.y);
        ClearEnemies();
    }
    // The scene test makes the hand-over happen once, although stateFrame stays past the limit.
    if (Boss.stateFrame >= kBossHandOverFrames && SceneId == SceneBossFight) {
        SceneId = SceneBossBeaten;
        SceneFrame = 0;
    }
}

// The box is refreshed after the move so that ice is tested against the new position. Defeat is
// checked after the driver has taken the hit point off.
void BossFrame() {
    UpdateBoss();
    RefreshBossBox();
    CheckBossIceHits();
    CheckBossDefeat();
    FinishBoss();
}

// Free groups and inactive bullets are left out, so stale values in unused slots do not change the
// hash.
void HashBossState(StateHasher& hasher) {
    hasher.Add(Boss);  // cleared with memset, so its padding stays zero
    hasher.Add(BossProgram);
    hasher.Add(BossCompanions);
    for (const BossShotGroup& group : BossShotGroups) {
        if (group.active == 0) continue;
        hasher.Add(group.originX);
        hasher.Add(group.originY);
        hasher.Add(group.active);
        hasher.Add(group.kind);
        hasher.Add(group.frame);
        hasher.Add(group.aux);
        for (int32_t i = 0; i < group.bulletsEnd; ++i) {
            if (group.bullets[i].active) hasher.Add(group.bullets[i]);
        }
    }
}

// True during one driver run per hit, since UpdateBoss raises hurtTimer right afterwards.
bool BossHitThisFrame() { return Boss.state == BossHurt && Boss.hurtTimer == 0; }

// For a driver to call once per frame, as it takes the hit point and advances the program. The
// length is tested before the count: with length 100 the program ends on the call that finds
// programFrame at 101.
void EndBossProgramFrame(int32_t length) {
    if (BossHitThisFrame()) {
        Boss.hitPoints -= 1;
        SpawnWarning();
    }
    if (BossProgram.programFrame > length) BossProgram.programActive = 0;
    BossProgram.programFrame += 1;
}

// The choice is stored even when the boss is not fighting and the start is refused.
void StartBossProgram(int32_t choice, int32_t length) {
    BossProgram.spare = choice;
    if (Boss.state != BossFighting) return;
    BossProgram.programActive = 1;
    BossProgram.programLength = length;
    BossProgram.programFrame = 0;
}
