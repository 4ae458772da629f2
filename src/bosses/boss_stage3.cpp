// The stage-3 boss: a swordswoman who dashes, leaps and lobs shots. Two
// unseen blade boxes follow her and shatter ice that reaches her front; she
// charges before each attack and plays a slash when a kicked block comes
// close. Two mirrors at the arena's sides send kicked blocks back. Her
// remaining hit points choose which of three programs she runs each time one
// starts.
#include "bosses/boss_stage3.hpp"

#include <algorithm>

#include "audio/sound_request.hpp"
#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "bosses/boss_stages.hpp"
#include "effects/effects.hpp"
#include "platform/kit.hpp"
#include "terrain/ice_blocks.hpp"
#include "world/player_record.hpp"

namespace {

constexpr double kArenaLeft = 120;
constexpr double kArenaRight = 760;

enum Stage3Pattern : int32_t { PatternLobbedShots = 4, PatternBladeBoxes = 5 };
enum Stage3Pose : int32_t { PoseStanding = 0, PoseLeaping = 6, PoseSlashing = 8, PoseDashing = 9 };

enum Stage3Sound : int { kSoundLob = 50, kSoundDash = 51, kSoundSlash = 52, kSoundMirror = 53 };

constexpr int32_t kSlashFrames = 16;
constexpr double kMirrorKick = 10;
constexpr double kRingWaveDrift = 0.5;
// The head guard's class: it hurts the heroine but neither freezes nor breaks ice.
constexpr int32_t kHeadGuardClass = 3;
constexpr BossShotLook kLobbedShot{16, 16, 0, BossBulletClass::Freezable, 10, 300, 0};

// The mirrors: companion records 0 and 1, standing at the arena's sides.
struct MirrorPlace {
    double x, y;
};
constexpr MirrorPlace kMirrors[2] = {{80, 600}, {800, 600}};
constexpr double kMirrorWidth = 32;
constexpr double kMirrorHeight = 100;
constexpr double kMirrorBoxRise = 60;  // the box reaches 60 px above the centre, 40 below

double Facing() { return Boss.mirrored ? 1.0 : -1.0; }

void FaceHeroine() { Boss.mirrored = Player.x > Boss.x ? 1 : 0; }

// A dash toward the heroine: 30 frames from 32 px a frame slowing evenly to 0.
void StartDash() {
    RequestSound(kSoundDash);
    FaceHeroine();
    Boss.moveDX = 480 * Facing();
    Boss.vx = 32 * Facing();
}

void DashFrame(int32_t a, int32_t start) {
    if (a == start) StartDash();
    Boss.pose = PoseDashing;
    SpawnDashTrail(Boss.x, Boss.y);
    Boss.vx -= 2 * Boss.moveDX / 900;
}

// A leap to one side of the arena, facing its middle.
void Leap() {
    Boss.pose = PoseLeaping;
    Boss.mode = 0;
    double target = 680;
    if (kit::RandomInt(1) == 0) {
        target = 200;
        Boss.mirrored = 1;
    } else {
        Boss.mirrored = 0;
    }
    Boss.vx = (target - Boss.x) / 60;
    Boss.airborne = 1;
    Boss.jumpSpeed = -14;
    Boss.vy = -14;
}

void Charge() { StartEmitter(EmitterBossCharge, Boss.x, Boss.y); }

// The end of programs A and B from the leap's frame on: she lands, stands
// still for 30 frames and lobs her shots.
void LeapAndLob(int32_t a, int32_t leapAt) {
    if (a == leapAt) Leap();
    if (a == leapAt + 60) {
        Boss.pose = PoseStanding;
        Boss.mode = 0;
    }
    if (a >= leapAt + 60 && a <= leapAt + 89) Boss.vx = 0;
    if (a == leapAt + 90) StartBossShotGroup(PatternLobbedShots);
}

void ProgramA(int32_t a) {
    if (a == 0) StartBossShotGroup(PatternBladeBoxes);
    if (a < 60) Boss.vx = Boss.vy = 0;
    if (a == 60) {
        Charge();
        Boss.pose = PoseStanding;
        Boss.mode = 0;
    }
    if (a >= 140 && a <= 169) DashFrame(a, 140);
    if (a == 170) {
        Boss.pose = PoseStanding;
        Boss.vx = 0;
        Boss.mode = 0;
    }
    LeapAndLob(a, 180);
}

void ProgramB(int32_t a) {
    if (a == 0) StartBossShotGroup(PatternBladeBoxes);
    if (a < 60) Boss.vx = Boss.vy = 0;
    if (a == 60) Charge();
    if (a >= 140 && a <= 169) DashFrame(a, 140);
    if (a == 170) Boss.vx = 0;
    if (a >= 190 && a <= 219) DashFrame(a, 190);
    LeapAndLob(a, 220);
}

// Four short dashes, up and down twice; gravity still acts on her.
void Zigzag(int32_t a) {
    Boss.pose = PoseDashing;
    if (a == 140) {
        Boss.flying = 1;
        FaceHeroine();
    }
    SpawnDashTrail(Boss.x, Boss.y);
    const int32_t c = a - 140;
    if (c % 30 == 0) {
        RequestSound(kSoundDash);
        Boss.moveDX = 120 * Facing();
        Boss.vx = 8 * Facing();
    }
    if (c % 60 == 0) {
        Boss.moveDY = -400;
        Boss.vy = -26.666666666666668;
    } else if (c % 60 == 30) {
        Boss.moveDY = 400;
        Boss.vy = 26.666666666666668;
    }
    Boss.vx -= 2 * Boss.moveDX / 900;
    Boss.vy -= 2 * Boss.moveDY / 900;
}

void ProgramC(int32_t a) {
    if (a == 0) StartBossShotGroup(PatternBladeBoxes);
    if (a < 60) Boss.vx = Boss.vy = 0;
    if (a == 60) Charge();
    if (a >= 140 && a <= 259) Zigzag(a);
    if (a == 260) {
        Boss.flying = 0;
        Boss.vx = 0;
    }
    if (a == 270) Leap();
    if (a == 330) {
        Boss.mode = 0;
        Boss.vx = 0;
        Boss.pose = PoseStanding;
    }
    if (a == 360) StartBossShotGroup(PatternLobbedShots);
}

double SlashRangeSquared() { return BossProgram.spare == Stage3ProgramA ? 4000 : 4900; }

// A kicked block coming close makes her play a slash; it does not stop the block.
void Slash() {
    const double range = SlashRangeSquared();
    for (int32_t i = 0; i < IceBlocksEnd; ++i) {
        const BlockCell& block = IceBlocks[i];
        if (block.active == 0 || block.iceMode != IceMode::Kickable) continue;
        const double dx = block.x - Boss.x, dy = block.y - Boss.y;
        if (dx * dx + dy * dy < range && Boss.mode == 0) Boss.pose = PoseSlashing;
    }
    if (Boss.pose != PoseSlashing) return;
    if (Boss.mode == 0) {
        SpawnSlash();
        RequestSound(kSoundSlash);
    }
    Boss.mode += 1;
    if (Boss.mode > kSlashFrames) {
        Boss.pose = PoseStanding;
        Boss.mode = 0;
    }
}

void ProgramStep() {
    const int32_t program = BossProgram.spare;
    const int32_t a = BossProgram.programFrame % BossProgram.programLength;
    switch (program) {
        case Stage3ProgramA: ProgramA(a); break;
        case Stage3ProgramB: ProgramB(a); break;
        default: ProgramC(a); break;
    }
    const bool resetsSlash = program != Stage3ProgramC;
    if (BossHitThisFrame()) {
        Boss.hitPoints -= 1;
        SpawnWarning();
        if (resetsSlash) Boss.mode = 0;
    }
    if (BossProgram.programFrame > BossProgram.programLength) {
        BossProgram.programActive = 0;
        if (resetsSlash) Boss.mode = 0;
    }
    Slash();
    BossProgram.programFrame += 1;
}

// At an arena edge she turns back inside; a dash keeps slowing after the
// turn, so its slow-down is turned with it.
void KeepInsideArena() {
    if ((Boss.x <= kArenaLeft && Boss.vx < 0) || (Boss.x >= kArenaRight && Boss.vx > 0)) {
        Boss.vx = -Boss.vx;
        Boss.moveDX = -Boss.moveDX;
    }
}

void PlaceMirror(BossCompanion& mirror, const MirrorPlace& place) {
    mirror = BossCompanion{};
    mirror.active = 1;
    mirror.shown = 1;
    mirror.x = place.x;
    mirror.y = place.y;
    mirror.boxWidth = kMirrorWidth;
    mirror.boxHeight = kMirrorHeight;
    mirror.boxLeft = place.x - kMirrorWidth / 2;
    mirror.boxRight = place.x + kMirrorWidth / 2;
    mirror.boxTop = place.y - kMirrorBoxRise;
    mirror.boxBottom = place.y - kMirrorBoxRise + kMirrorHeight;
}

// The blade and the head guard stay on her front, wherever she moves.
void PlaceBladeBox(BossBullet& b) {
    if (b.bulletClass == BossBulletClass::IceBreaking) {
        b.x = Boss.x + 20 * Facing();
        b.y = Boss.y;
    } else {
        b.x = Boss.x + 10 * Facing();
        b.y = Boss.y - 50;
    }
    b.left = b.x - b.width / 2;
    b.top = b.y - b.height / 2;
    b.right = b.x + b.width / 2;
    b.bottom = b.y + b.height / 2;
}

}  // namespace

int32_t ChooseStage3Program(int32_t hitPoints) {
    if (hitPoints >= 5) return Stage3ProgramA;
    if (hitPoints >= 3) return Stage3ProgramB;
    return Stage3ProgramC;
}

void ReflectIceOnMirrors() {
    for (int32_t i = 0; i < IceBlocksEnd; ++i) {
        BlockCell& block = IceBlocks[i];
        for (const BossCompanion& mirror : BossCompanions) {
            if (block.active == 0 || block.iceMode != IceMode::Kickable || mirror.active == 0) continue;
            if (!BoxesOverlap(block.left, block.top, block.right, block.bottom, mirror.boxLeft,
                              mirror.boxTop, mirror.boxRight, mirror.boxBottom)) {
                continue;
            }
            // Sent back away from the mirror; a block already leaving it is
            // left alone, or it would be turned back in and stay caught there.
            const double direction = block.x < mirror.x ? -1.0 : 1.0;
            if (block.vx * direction > 0) continue;
            RequestSound(kSoundMirror);
            block.x += kMirrorKick * direction;
            block.vx = block.speed = kMirrorKick * direction;
            SpawnRingWave(kRingWaveDrift * direction, block.x, block.y);
        }
    }
}

void DriveStage3Boss() {
    if (BossProgram.programActive == 0) {
        const int32_t program = ChooseStage3Program(Boss.hitPoints);
        StartBossProgram(program, program == Stage3ProgramA ? 360 : 390);
    }
    if (BossProgram.programActive == 1 && BossProgram.programLength > 0) ProgramStep();
    KeepInsideArena();
    ReflectIceOnMirrors();
    Boss.flying = 0;
}

void SetUpStage3Boss() {
    for (int i = 0; i < 2; ++i) PlaceMirror(BossCompanions[i], kMirrors[i]);
}

// Kind 4: six shots lobbed forward every 15 frames, each a little shorter;
// they fall, and the spray freezes them.
void BossPattern4(int32_t group) {
    BossShotGroup& g = BossShotGroups[group];
    if (g.frame <= 75 && g.frame % 15 == 0) {
        const int32_t k = g.frame / 15;
        if (BossBullet* b = FireBossBullet(group, Boss.x, Boss.y, kLobbedShot)) {
            b->vx = (6 - 0.8 * k) * Facing();
            b->vy = -10;
        }
        RequestSound(kSoundLob);
    }
    for (int32_t i = 0; i < g.bulletsEnd; ++i) {
        BossBullet& b = g.bullets[i];
        if (b.active > 0) b.vy = std::min(b.vy + 0.3, 12.0);
    }
}

// Kind 5: the blade (ice-breaking) and the head guard, unseen, held on her front.
void BossPattern5(int32_t group) {
    BossShotGroup& g = BossShotGroups[group];
    if (g.frame == 0) {
        constexpr BossShotLook kBoxes[2] = {{32, 100, 3, BossBulletClass::IceBreaking, 40, 600, 1},
                                            {50, 30, 3, kHeadGuardClass, 40, 600, 1}};
        for (const BossShotLook& box : kBoxes) {
            if (!FireBossBullet(group, Boss.x, Boss.y, box)) break;
        }
    }
    for (int32_t i = 0; i < g.bulletsEnd; ++i) {
        BossBullet& b = g.bullets[i];
        if (b.active > 0) PlaceBladeBox(b);
    }
}
