// The stage-4 boss: it floats over the arena and never lands. Its 780-frame
// program glides to a point beside the arena's middle, fires four large aimed
// shots the heroine can freeze, glides low and then high, and drifts across
// the top while a row of stones falls behind it. Weakened (3 hit points or
// fewer) it fires fast ice-breaking shots from the top, and with 3 or fewer at
// the start of a program it climbs to a far corner and bobs there instead.
// Two fairies hover below it and come back whenever their slots are free.
#include <algorithm>
#include <cmath>

#include "audio/sound_request.hpp"
#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "bosses/boss_glide.hpp"
#include "bosses/boss_stages.hpp"
#include "bosses/boss_summons.hpp"
#include "effects/effects.hpp"
#include "platform/kit.hpp"
#include "world/player_record.hpp"

namespace {

constexpr int32_t kProgramLength = 780;
constexpr int32_t kWeakHitPoints = 3;  // at or below: the second program and ice-breaking shots
constexpr double kDriftSpeed = 1.6666666666666667;
constexpr double kBobStep = 0.0628318526;  // one bob every 100 frames

enum Stage4Program : int32_t { ProgramStrong = 0, ProgramWeak = 1 };
enum Stage4Pattern : int32_t { PatternAimedShots = 6, PatternStoneRow = 7, PatternIceBreaker = 8 };

enum Stage4Sound : int { kSoundIceBreaker = 46, kSoundStone = 55, kSoundAimedShot = 56 };
enum Stage4ShotMark : int { kRingAimedShot = 44, kRingIceBreaker = 45, kTrailIceBreaker = 29 };
constexpr BossShotLook kAimedShot{64, 64, 0, BossBulletClass::Freezable, 20, 300, 0};
constexpr BossShotLook kStone{64, 64, 1, BossBulletClass::Plain, 60, 300, 0};
constexpr BossShotLook kIceBreaker{32, 32, 3, BossBulletClass::IceBreaking, 20, 600, 1};

// Where the fairies hover, by enemy slot.
constexpr double kFairyPlaces[2][2] = {{400, 460}, {720, 460}};

bool FacingRight() { return Boss.mirrored == 1; }

// The glide targets mirror about the arena's middle (x 600).
void GlideBeside(double rightX, double y) {
    StartBossGlide(FacingRight() ? rightX : 1200 - rightX, y);
}

void ProgramStep(int32_t a, int32_t program) {
    if (a == 0) {
        GlideBeside(760, 360);
    } else if (a < 60) {
        StepBossGlide();
    } else if (a == 60) {
        Boss.vx = Boss.vy = 0;
    } else if (a == 120) {
        StartBossShotGroup(PatternAimedShots);
    } else if (a == 360) {
        GlideBeside(880, 480);
    } else if (a < 420 && a > 360) {
        StepBossGlide();
    } else if (a == 420) {
        if (program == ProgramWeak) {
            GlideBeside(1040, 260);
        } else {
            GlideBeside(880, 100);
        }
    } else if (a < 480 && a > 420) {
        StepBossGlide();
    }
    if (a < 480) return;

    if (a == 480) {
        Boss.vx = FacingRight() ? -kDriftSpeed : kDriftSpeed;
        Boss.mirrored = FacingRight() ? 0 : 1;
        StartBossShotGroup(PatternStoneRow);
    }
    const int32_t s = a - 480;
    if (program == ProgramWeak) {
        Boss.vy = kit::Sin((s % 100) * kBobStep);
        if (s % 60 == 0) StartBossShotGroup(PatternIceBreaker);
    } else if (Boss.hitPoints <= kWeakHitPoints && s % 100 == 0) {
        StartBossShotGroup(PatternIceBreaker);
    }
}

}  // namespace

void DriveStage4Boss() {
    if (BossProgram.programActive == 0) {
        StartBossProgram(Boss.hitPoints <= kWeakHitPoints ? ProgramWeak : ProgramStrong, kProgramLength);
    }
    for (int32_t slot = 0; slot < 2; ++slot) PlaceFairy(slot, kFairyPlaces[slot][0], kFairyPlaces[slot][1]);

    if (BossProgram.programActive == 1) {
        ProgramStep(BossProgram.programFrame % kProgramLength, BossProgram.spare);
        EndBossProgramFrame(kProgramLength);
    }
    Boss.pose = 0;
    Boss.flying = 1;
}

void SetUpStage4Boss() {}

// Kind 6: four large freezable shots at the heroine, one every 30 frames.
void BossPattern6(int32_t group) {
    const int32_t f = BossShotGroups[group].frame;
    if (f > 90 || f % 30 != 0) return;
    if (const BossBullet* b = FireBossBullet(group, Boss.x, Boss.y, kAimedShot, AimAtHeroine(), 5)) {
        SpawnRing(kRingAimedShot, b->x, b->y);
    }
    RequestSound(kSoundAimedShot);
}

// Kind 7: eight stones dropped across the arena, one every 30 frames, from
// the side the boss faces; they fall faster and faster.
void BossPattern7(int32_t group) {
    BossShotGroup& g = BossShotGroups[group];
    if (g.frame <= 210 && g.frame % 30 == 0) {
        const int32_t k = g.frame / 30;
        const double x = FacingRight() ? 80 + 100.0 * k : 1120 - 100.0 * k;
        FireBossBullet(group, x, 100, kStone);
        RequestSound(kSoundStone);
    }
    for (int32_t i = 0; i < g.bulletsEnd; ++i) {
        BossBullet& b = g.bullets[i];
        if (b.active > 0 && b.bulletClass == BossBulletClass::Plain) b.vy = std::min(b.vy + 0.3, 12.0);
    }
}

// Kind 8: one fast ice-breaking shot at the heroine; the shot itself has no
// picture, its charge rings and its trail show it.
void BossPattern8(int32_t group) {
    FireMarkedShot(group, kSoundIceBreaker, kIceBreaker, 7, kRingIceBreaker, kTrailIceBreaker);
}
