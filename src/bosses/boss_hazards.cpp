#include "bosses/boss_hazards.hpp"

#include <array>
#include <cstdint>

#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "core/game_state.hpp"
#include "effects/screen_shake.hpp"
#include "platform/kit.hpp"

namespace {

// Which picture a hazard uses: the ice-breaking box of the stage, or the
// plain hurting one (only the stage-3 head guard).
enum HazardPicture : int { HazardIceBreaking = 0, HazardPlain = 1, kHazardPictures = 2 };

struct HazardFile {
    int stage;  // 1..6
    const char* path;
    int picture;
};

constexpr HazardFile kHazardFiles[] = {
    {3, "dat/img/bullet/blade.dat", HazardIceBreaking},
    {3, "dat/img/bullet/guard.dat", HazardPlain},
    {4, "dat/img/bullet/breaker.dat", HazardIceBreaking},
    {6, "dat/img/bullet/pillar.dat", HazardIceBreaking},
};

std::array<kit::ImageHandle, kHazardPictures> HazardImages = {-1, -1};

// The boxes the stage-3 boss carries, relative to her centre, in her facing direction.
constexpr double kBladeAhead = 20, kGuardAhead = 10, kGuardAbove = 50;
// The stage-6 pillar stands this far below the boss, from program frame 360 on.
constexpr double kPillarBelow = 150;
constexpr int32_t kPillarFrame = 360, kPillarWarning = 60, kStage6ProgramLength = 900;
// The stage-4 ice-breaking shots: from program frame 480, every 100 frames
// once weak (3 hit points or fewer) or every 60 in the weak program (1).
constexpr int32_t kBreakerFirst = 480, kBreakerLast = 779, kStage4ProgramLength = 780;
constexpr int32_t kBreakerWarning = 15;
// A live hazard lets a little of what stands behind it (the boss herself) show through.
constexpr int kHazardAlpha = 210;

HazardPicture PictureOf(const BossBullet& b) {
    return b.bulletClass == BossBulletClass::IceBreaking ? HazardIceBreaking : HazardPlain;
}

void DrawAt(double x, double y, double scale, kit::ImageHandle image, int alpha, bool mirrored) {
    kit::SetBlendMode(kit::BlendAlpha, alpha);
    kit::DrawImageRotatedF(static_cast<float>(x - Camera.x + ScreenShake.offsetX),
                           static_cast<float>(y - Camera.y + ScreenShake.offsetY), scale, 0.0, image, true,
                           mirrored);
    kit::SetBlendMode(kit::BlendNone, 0);
}

// A warning blinks every 8 frames and grows stronger as the hazard nears (0..1).
int WarningAlpha(double nearness) {
    const int blink = (SceneFrame / 4) % 2 == 0 ? 40 : 0;
    return 50 + static_cast<int>(110 * nearness) + blink;
}

bool BossTakesPart() { return Boss.state != BossNone && Boss.state != BossDefeated; }

bool HasLiveHazard() {
    for (const BossShotGroup& group : BossShotGroups) {
        if (group.active <= 0) continue;
        for (int32_t i = 0; i < group.bulletsEnd; ++i) {
            if (group.bullets[i].active == 1 && group.bullets[i].image == 3) return true;
        }
    }
    return false;
}

// Stage 3: her blade and head guard start with her first program; until they
// are there, their places blink in front of her and over her head.
void WarnStage3() {
    if (HasLiveHazard()) return;
    const double facing = Boss.mirrored ? 1.0 : -1.0;
    const int alpha = WarningAlpha(0.3);
    DrawAt(Boss.x + kBladeAhead * facing, Boss.y, 1.0, HazardImages[HazardIceBreaking], alpha, Boss.mirrored);
    DrawAt(Boss.x + kGuardAhead * facing, Boss.y - kGuardAbove, 1.0, HazardImages[HazardPlain], alpha,
           Boss.mirrored);
}

bool Stage4ShotAt(int32_t a) {
    if (a < kBreakerFirst || a > kBreakerLast) return false;
    const int32_t s = a - kBreakerFirst;
    if (BossProgram.spare == 1) return s % 60 == 0;
    return Boss.hitPoints <= 3 && s % 100 == 0;
}

// Stage 4: an ice-breaking shot gathers at the boss's centre before it flies.
void WarnStage4() {
    const int32_t next = BossProgram.programFrame % kStage4ProgramLength;  // the next frame's step
    for (int32_t d = 0; d < kBreakerWarning; ++d) {
        if (!Stage4ShotAt(next + d)) continue;
        const double nearness = 1.0 - static_cast<double>(d) / kBreakerWarning;
        DrawAt(Boss.x, Boss.y, 0.4 + 0.6 * nearness, HazardImages[HazardIceBreaking], WarningAlpha(nearness),
               false);
        return;
    }
}

// Stage 6: the pillar's column blinks under the boss while it charges.
void WarnStage6() {
    const int32_t ahead = kPillarFrame - BossProgram.programFrame % kStage6ProgramLength;
    if (ahead < 0 || ahead > kPillarWarning) return;
    const double nearness = 1.0 - static_cast<double>(ahead) / kPillarWarning;
    DrawAt(Boss.x, Boss.y + kPillarBelow, 1.0, HazardImages[HazardIceBreaking], WarningAlpha(nearness), false);
}

}  // namespace

void FreeBossHazardImages() {
    for (kit::ImageHandle& h : HazardImages) {
        if (h >= 0) kit::DeleteImage(h);
        h = -1;
    }
}

void LoadBossHazardImages() {
    FreeBossHazardImages();
    for (const HazardFile& f : kHazardFiles) {
        if (f.stage == StageIndex + 1) HazardImages[f.picture] = kit::LoadImage(f.path);
    }
}

void DrawBossHazard(const BossBullet& b) {
    const bool mirrored = StageIndex == 2 && Boss.mirrored != 0;
    DrawAt(b.x, b.y, 1.0, HazardImages[PictureOf(b)], kHazardAlpha, mirrored);
}

void DrawBossHazardWarnings() {
    if (!BossTakesPart() || Boss.visible == 0) return;
    if (StageIndex == 2) WarnStage3();
    if (BossProgram.programActive != 1) return;
    if (StageIndex == 3) WarnStage4();
    if (StageIndex == 5) WarnStage6();
}
