// The stage-6 boss: it floats and travels through portals. Its 900-frame
// program: it shows up at a random place high in the arena and fires a
// downward fan of freezable shots, vanishes and comes back on the floor to
// fire three aimed ice-breaking shots, glides to the far side, raises an
// unseen lightning pillar that sweeps the floor under it as it drifts back,
// soars out of sight and drops back above the heroine, and ends with three
// more aimed shots or, when weak, a spiral of freezable shots. While it is
// gone it can neither be hit nor hurt her.
#include <cmath>

#include "audio/sound_request.hpp"
#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "bosses/boss_glide.hpp"
#include "bosses/boss_stages.hpp"
#include "effects/effects.hpp"
#include "platform/kit.hpp"
#include "terrain/collision.hpp"
#include "world/player_record.hpp"

namespace {

constexpr int32_t kProgramLength = 900;
constexpr int32_t kWeakHitPoints = 3;  // below: the spiral instead of the last aimed shots
constexpr double kArenaLeft = 120;
constexpr double kArenaRight = 840;
constexpr double kArenaMiddle = 400;
constexpr double kPillarDrop = 150;   // the pillar stands this far below the boss
constexpr double kSoarSpeed = -15;

enum Stage6Pattern : int32_t { PatternFan = 11, PatternPillar = 12, PatternAimed = 13, PatternSpiral = 14 };
enum Stage6Pose : int32_t { PoseFloat = 0, PoseCast = 11, PosePillar = 13 };

enum Stage6Sound : int { kSoundFreezableShot = 66, kSoundPillar = 65, kSoundAimedShot = 67 };
enum Stage6ShotMark : int { kRingSpiral = 42, kRingFan = 43 };
constexpr double kFanFirst = 0.5235987716666667;  // 30 degrees, straight down is 90
constexpr double kFanStep = 0.4188790173333333;
constexpr double kSpiralStep = 0.20943950866666666;
constexpr BossShotLook kFreezableShot{32, 32, 0, BossBulletClass::Freezable, 20, 300, 0};
constexpr BossShotLook kIceBreakingShot{32, 32, 1, BossBulletClass::IceBreaking, 20, 300, 1};
constexpr BossShotLook kPillar{32, 330, 3, BossBulletClass::IceBreaking, 40, 240, 1};

void Vanish() {
    SpawnPortalOpen(Boss.x, Boss.y);
    Boss.visible = 0;
    Boss.vulnerable = 0;
}

// The boss is put at (x, y) unseen; a later row shows it.
void AppearAt(double x, double y) {
    Boss.x = x;
    Boss.y = y;
    SpawnPortalClose(x, y);
}

void Show() {
    Boss.visible = 1;
    Boss.vulnerable = 1;
}

void Stand() { Boss.vx = Boss.vy = 0; }

// The far side from the heroine.
double FarSideX() { return Player.x < kArenaMiddle ? 800 : 160; }

void TimelineStep(int32_t b) {
    if (b < 60) Stand();
    switch (b) {
    case 0:
        Boss.pose = PoseFloat;
        AppearAt(440 + kit::RandomInt(10000) * 200.0 / 10000 - 100, 300);
        break;
    case 30:
    case 170:
        if (b == 170) Boss.pose = PoseFloat;
        Show();
        break;
    case 60:
        Boss.pose = PoseCast;
        StartBossShotGroup(PatternFan);
        break;
    case 120:
    case 870:
        Vanish();
        break;
    case 150:
        AppearAt(440 + RandomSpread(300), 600);
        break;
    case 180:
        Boss.pose = PoseCast;
        StartBossShotGroup(PatternAimed);
        break;
    case 240:
        StartBossGlide(FarSideX(), 320);
        break;
    case 300:
        Boss.pose = PoseFloat;
        Stand();
        StartEmitter(EmitterBossCharge, Boss.x, Boss.y);
        break;
    case 360:
        Boss.pose = PosePillar;
        StartBossShotGroup(PatternPillar);
        Boss.vx = ((Boss.x < kArenaMiddle ? 800 : 160) - Boss.x) / 240;
        break;
    case 600:
        Boss.pose = PoseCast;
        Boss.moveDX = Player.x - Boss.x;
        Boss.vx = 2 * Boss.moveDX / 120;
        Boss.vy = kSoarSpeed;
        break;
    case 660:
        Boss.moveDY = 400 + RandomSpread(100) - Boss.y;
        Boss.vy = 2 * Boss.moveDY / 60;
        break;
    case 750:
        Boss.pose = PoseCast;
        StartBossShotGroup(Boss.hitPoints < kWeakHitPoints ? PatternSpiral : PatternAimed);
        break;
    default:
        break;
    }
    if (b > 240 && b < 300) StepBossGlide();
    // The soar: its sideways drift slows to a stop by b = 719, and from
    // b = 660 the fall back slows the same way.
    if (b >= 600 && b < 720) Boss.vx -= 2 * Boss.moveDX / 14400;
    if (b >= 660 && b < 720) Boss.vy -= 2 * Boss.moveDY / 3600;
    if (b >= 720 && b < 750) {
        Boss.pose = PoseFloat;
        Stand();
    }
}

// The arena's sides turn the boss back, but only while it moves outward, so
// a boss that went past a side comes back instead of shaking there.
void KeepInsideArena() {
    if ((Boss.x <= kArenaLeft && Boss.vx < 0) || (Boss.x >= kArenaRight && Boss.vx > 0)) {
        Boss.vx = -Boss.vx;
    }
}

}  // namespace

void DriveStage6Boss() {
    if (BossProgram.programActive == 0) StartBossProgram(0, kProgramLength);
    if (BossProgram.programActive == 1) {
        TimelineStep(BossProgram.programFrame % kProgramLength);
        EndBossProgramFrame(kProgramLength);
    }
    Boss.flying = 1;
    Boss.mirrored = Player.x > Boss.x ? 1 : 0;
    KeepInsideArena();
}

void SetUpStage6Boss() {}

// Kind 11: two waves of six freezable shots fanned downward, 30 frames apart.
void BossPattern11(int32_t group) {
    const int32_t f = BossShotGroups[group].frame;
    if (f != 0 && f != 30) return;
    RequestSound(kSoundFreezableShot);
    for (int j = 0; j < 6; ++j) {
        FireBossBullet(group, Boss.x, Boss.y, kFreezableShot, kFanFirst + j * kFanStep, 7);
        SpawnRing(kRingFan, Boss.x, Boss.y);
    }
}

// Kind 12: the lightning pillar, a tall unseen ice-breaking bullet that
// stands under the boss and follows its x for 240 frames; the emitter shows it.
void BossPattern12(int32_t group) {
    BossShotGroup& g = BossShotGroups[group];
    if (g.frame == 0) {
        StartEmitter(EmitterLightningPillar, Boss.x, Boss.y + kPillarDrop);
        RequestSound(kSoundPillar);
        FireBossBullet(group, Boss.x, Boss.y + kPillarDrop, kPillar);
    }
    for (int32_t i = 0; i < g.bulletsEnd; ++i) {
        BossBullet& b = g.bullets[i];
        if (b.active <= 0 || b.bulletClass != BossBulletClass::IceBreaking) continue;
        b.x = Boss.x;
        b.left = b.x - b.width / 2;
        b.right = b.x + b.width / 2;
    }
}

// Kind 13: three aimed ice-breaking shots, 40 frames apart.
void BossPattern13(int32_t group) {
    const int32_t f = BossShotGroups[group].frame;
    if (f > 80 || f % 40 != 0) return;
    FireBossBullet(group, Boss.x, Boss.y, kIceBreakingShot, AimAtHeroine(), 5);
    RequestSound(kSoundAimedShot);
}

// Kind 14: a spiral of 60 freezable shots, one every second frame, turning
// 12 degrees each time.
void BossPattern14(int32_t group) {
    const int32_t f = BossShotGroups[group].frame;
    if (f >= 120 || f % 2 != 0) return;
    FireBossBullet(group, Boss.x, Boss.y, kFreezableShot, (f / 2) * kSpiralStep, 5);
    RequestSound(kSoundFreezableShot);
    SpawnRing(kRingSpiral, Boss.x, Boss.y);
}
