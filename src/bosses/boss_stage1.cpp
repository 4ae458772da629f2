// The stage-1 boss: a flying caster. Its program repeats every 600 frames:
// fly to a random point at a fixed height, hover, drift while firing four
// slow aimed shots the heroine can freeze, charge a fire attack, drop to the
// ground and release two fireballs that run along the floor and shatter ice.
// A hit makes it flee from the heroine, stand, and start over.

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

constexpr int32_t kProgramLength = 600;
constexpr double kFlightHeight = 360;
constexpr double kArenaLeft = 120;
constexpr double kArenaRight = 760;
constexpr double kBobStep = 0.20943950866666666;  // one bob every 30 frames
constexpr double kDriftSpeed = 3;
constexpr double kFleeSpeed = 6;
constexpr double kHalfTurn = 3.14159263;

enum Stage1Mode : int32_t { ModeAttack = 0, ModeReaction = 1 };
enum Stage1Pattern : int32_t { PatternAimedShot = 0, PatternTwinFireballs = 1 };
enum Stage1Pose : int32_t { PoseHover = 0, PoseFlying = 11, PoseReleased = 13 };

enum Stage1Sound : int { kSoundCharge = 41, kSoundFireballs = 40, kSoundShot = 42 };

constexpr BossShotLook kSlowShot{16, 16, 0, BossBulletClass::Freezable, 20, 300, 0};
constexpr BossShotLook kFireball{32, 32, 1, BossBulletClass::IceBreaking, 80, 300, 1};

// A glide to a random point at the flight height; it stops at b = 59.
void StartFlight() {
    Boss.flying = 1;
    Boss.pose = PoseFlying;
    const double targetX = 200 + kit::RandomInt(10000) * 400.0 / 10000;
    StartBossGlide(targetX, kFlightHeight);
}

void DriftAndFire(int32_t c) {
    if (c == 0) Boss.pose = PoseFlying;
    if (c % 60 == 30) Boss.vx = RandomSpread(kDriftSpeed);
    Boss.vy = kit::Sin(c * kBobStep);
    if (c % 40 == 20) StartBossShotGroup(PatternAimedShot);
}

void AttackStep(int32_t b) {
    if (b == 0) {
        StartFlight();
    } else if (b < 60) {
        StepBossGlide();
    } else if (b < 120) {
        Boss.pose = PoseHover;
        Boss.vx = Boss.vy = 0;
    } else if (b < 300) {
        DriftAndFire(b - 120);
    } else if (b < 430) {
        if (b == 300) {
            RequestSound(kSoundCharge);
            Boss.vx = Boss.vy = 0;
        }
        if (b == 400) Boss.flying = 0;
        SpawnFlame(Boss.x, Boss.y);
    } else if (b == 430) {
        RequestSound(kSoundFireballs);
        StartBossShotGroup(PatternTwinFireballs);
        Boss.pose = PoseReleased;
    }
}

// After a hit: flee from the heroine for 60 frames, stand for 60, start over.
void ReactionStep(int32_t b) {
    if (b == 0) {
        Boss.vx = Player.x > Boss.x ? -kFleeSpeed : kFleeSpeed;
    } else if (b == 60) {
        Boss.vx = 0;
    } else if (b == 120) {
        Boss.mode = ModeAttack;
        BossProgram.programActive = 0;
    }
}

}  // namespace

void DriveStage1Boss() {
    if (BossProgram.programActive == 0) StartBossProgram(0, kProgramLength);
    if (BossProgram.programActive == 1) {
        const int32_t b = BossProgram.programFrame % kProgramLength;
        if (Boss.mode == ModeReaction) {
            ReactionStep(b);
        } else {
            AttackStep(b);
        }
        if (Boss.x <= kArenaLeft || Boss.x > kArenaRight) Boss.vx = -Boss.vx;
        BossProgram.programFrame += 1;
        if (BossHitThisFrame()) {
            Boss.hitPoints -= 1;
            Boss.mode = ModeReaction;
            BossProgram.programFrame = 0;
            SpawnWarning();
        }
        if (BossProgram.programFrame > BossProgram.programLength) BossProgram.programActive = 0;
    }
    Boss.mirrored = Player.x > Boss.x ? 1 : 0;
}

void SetUpStage1Boss() {}

// Kind 0: one slow freezable shot at the heroine, on the group's first frame.
void BossPattern0(int32_t group) {
    if (BossShotGroups[group].frame != 0) return;
    FireBossBullet(group, Boss.x, Boss.y, kSlowShot, AimAtHeroine(), 3);
    RequestSound(kSoundShot);
}

// Kind 1: two fireballs running right and left that shatter ice, trailing flames.
void BossPattern1(int32_t group) {
    BossShotGroup& g = BossShotGroups[group];
    if (g.frame == 0) {
        for (int i = 0; i < 2; ++i) {
            if (!FireBossBullet(group, Boss.x, Boss.y, kFireball, i * kHalfTurn, 8)) break;
        }
    }
    for (int32_t i = 0; i < g.bulletsEnd; ++i) {
        const BossBullet& b = g.bullets[i];
        if (b.active > 0 && b.bulletClass == BossBulletClass::IceBreaking) SpawnFlame(b.x, b.y);
    }
}
