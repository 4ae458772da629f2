// The heroine's pictures, her sprite and her status display.
#include <cstdio>

#include "core/game_state.hpp"
#include "effects/screen_shake.hpp"
#include "player/player.hpp"

namespace {

// Draws the heroine and her status display from the current game state without changing it. A
// table ties each drawable pose to a sprite sheet and its timing; PlayerSheetCell turns a pose and
// a timer into a cell, and DrawPlayer places that cell relative to the camera and the screen
// shake. A pose with no row in the table is not drawn. LoadPlayerImages must have filled
// PlayerImages before anything is drawn, and the status display reads hit points, lives and the
// clock directly.
struct PoseAnimation {
    int32_t pose;
    int sheet;   // index of c00..c10
    int period;  // frames of one loop
    int step;    // frames per cell
};
// In each row, period divided by step must equal the sheet's entry in kSheetCells, as 40 / 5 = 8
// does for walking. A larger quotient would make the cell index negative.
constexpr PoseAnimation kPoseAnimations[] = {
    {PoseStanding, 0, 24, 6},       {PoseWalking, 1, 40, 5},       {PoseInAir, 2, 20, 5},
    {PosePushing, 9, 40, 5},        {PoseCarryStanding, 6, 24, 6}, {PoseCarryWalking, 7, 40, 5},
    {PoseCarryInAir, 8, 20, 5},     {PoseInAirMultiJump, 10, 20, 5},
    {PoseSprayStanding, 3, 40, 10}, {PoseSprayWalking, 4, 40, 5},  {PoseSprayInAir, 5, 20, 5},
};
// Indexed by sheet number, not by pose. The loader also uses it to cut the sheets.
constexpr int kSheetCells[kPlayerSheetCount] = {4, 8, 4, 4, 8, 4, 4, 8, 4, 8, 4};

// Standing and walking poses sink onto a cart; the others do not.
bool SinksOnCart(int32_t pose) {
    return pose == PoseStanding || pose == PoseWalking || pose == PoseSprayStanding ||
           pose == PoseSprayWalking;
}

const PoseAnimation* FindAnimation(int32_t pose) {
    for (const PoseAnimation& a : kPoseAnimations) {
        if (a.pose == pose) return &a;
    }
    return nullptr;
}

// Keeps the digit index inside the ten pictures: 1000 seconds gives a hundreds value of 10, which
// is shown as 0, and so is a negative value.
int ClockDigit(int32_t value) { return (value >= 0 && value <= 9) ? value : 0; }

kit::ImageHandle Load(const char* path) { return kit::LoadImage(path); }

}  // namespace

void LoadPlayerImages() {
    char path[64];
    for (int s = 0; s < kPlayerSheetCount; ++s) {
        std::snprintf(path, sizeof path, "dat/img/char/c%02d.dat", s);
        // Sheets have 4 or 8 cells, so slots past a sheet's own count keep -1 rather than a stale
        // handle.
        PlayerImages.sheets[s].fill(-1);
        kit::LoadImageGrid(path, kSheetCells[s], kSheetCells[s], 1, 80, 80,
                           PlayerImages.sheets[s].data());
    }
    PlayerImages.screenFrames[0] = Load("dat/img/inter_face/gb0.dat");
    PlayerImages.screenFrames[1] = Load("dat/img/inter_face/bb0.dat");
    PlayerImages.screenFrames[2] = Load("dat/img/inter_face/bb1.dat");
    PlayerImages.hpFrame = Load("dat/img/inter_face/hp/ch/hp0.dat");
    PlayerImages.hpUnit = Load("dat/img/inter_face/hp/ch/hp1.dat");
    for (int i = 0; i < 3; ++i) {
        std::snprintf(path, sizeof path, "dat/img/inter_face/ch_name/cf%d.dat", i);
        PlayerImages.namePlates[i] = Load(path);
    }
    PlayerImages.lifeIcon = Load("dat/img/inter_face/cont_img.dat");
    for (int d = 0; d < 10; ++d) {
        std::snprintf(path, sizeof path, "dat/img/inter_face/limit_num/%d.dat", d);
        PlayerImages.clockDigits[d] = Load(path);
    }
    for (int d = 0; d < 10; ++d) {
        std::snprintf(path, sizeof path, "dat/img/inter_face/f_num/%d.dat", d);
        PlayerImages.chainDigits[d] = Load(path);
    }
    PlayerImages.chainLabel = Load("dat/img/inter_face/f_num/freez.dat");
    for (int i = 0; i < 3; ++i) {
        std::snprintf(path, sizeof path, "dat/img/inter_face/time/t%d.dat", i);
        PlayerImages.clockGauge[i] = Load(path);
        std::snprintf(path, sizeof path, "dat/img/inter_face/hp/boss/t%d.dat", i);
        PlayerImages.bossGauge[i] = Load(path);
    }
}

int PlayerSheetCell(int32_t pose, int32_t timer, int* sheet) {
    const PoseAnimation* a = FindAnimation(pose);
    // The caller's sheet is left untouched in this case.
    if (!a) return -1;
    *sheet = a->sheet;
    // Cells play from the last to the first. Walking at timer 12 gives 12 % 40 / 5 = 2, so cell 8
    // - 1 - 2 = 5; timer 0 gives cell 7.
    const int k = (timer % a->period) / a->step;
    return kSheetCells[a->sheet] - 1 - k;
}

bool PlayerVisible() {
    if (Player.state == PlayerDead || Player.state == PlayerNone) return false;
    if ((Player.state == PlayerHurt || Player.state == PlayerRecovering) &&
        Player.stateTimer % 2 == 0) {
        return false;  // blinking: every other frame
    }
    // ChoosePlayerPose sets PoseHidden in the hurt state, and the table has no row for it, so that
    // pose hides her whatever the timer.
    return FindAnimation(Player.pose) != nullptr;
}

void DrawPlayer() {
    if (!PlayerVisible()) return;
    int sheet = 0;
    // PlayerVisible has already ruled out poses without a sheet, so the cell cannot be -1 here.
    const int cell = PlayerSheetCell(Player.pose, Player.stateTimer, &sheet);
    const double sink = SinksOnCart(Player.pose) ? Player.spriteSink : 0;
    const double sx = Player.x - Camera.x + ScreenShake.offsetX;
    const double sy = Player.y - Camera.y + ScreenShake.offsetY + sink;
    // The sheets face left; facing right is drawn mirrored.
    kit::DrawImageRotatedF(static_cast<float>(sx), static_cast<float>(sy), 1.0, 0.0,
                           PlayerImages.sheets[sheet][cell], true, Player.facingRight == 1);
}

int32_t ClockGaugeSegments() {
    // A zero limit yields no segments, which also keeps DrawPlayerHud from reaching the division
    // by TimeLimit in ClockGaugeSegment.
    if (TimeLimit <= 0) return 0;
    const int32_t n = TimeLimit - TimeLeft;
    // More time left than the limit counts as nothing elapsed.
    return n > 0 ? n : 0;
}

void ClockGaugeSegment(int32_t i, double* top, double* bottom) {
    // The gauge spans y 126 to 399, shared equally among the seconds of the limit. With a limit of
    // 91 each segment is 3 px high: the first runs from 126 to 129, the last from 396 to 399.
    const double e = 273.0 / TimeLimit;
    *top = 126 + i * e;
    *bottom = 126 + (i + 1) * e;
}

void DrawPlayerHud() {
    DrawPlayerHitPoints();
    // In the remaining states no name plate is drawn.
    if (Player.state == PlayerNormal) {
        kit::DrawImage(620, 390, PlayerImages.namePlates[0], true);
    } else if (Player.state == PlayerHurt || Player.state == PlayerRecovering) {
        kit::DrawImage(620, 390, PlayerImages.namePlates[1], true);
    }
    // Splits the seconds into three digits: 245 gives 2, 4 and 5, and 7 gives 0, 0 and 7.
    const int digits[3] = {ClockDigit(TimeLeft / 100), ClockDigit(TimeLeft / 10 % 10),
                           ClockDigit(TimeLeft % 10)};
    for (int d = 0; d < 3; ++d) {
        kit::DrawImage(688 + 24 * d, 50, PlayerImages.clockDigits[digits[d]], true);
    }
    // Drawing order matters: this picture lies underneath, the elapsed segments cover it from the
    // top down, and picture 0 goes over both.
    kit::DrawImage(675, 118, PlayerImages.clockGauge[2], true);
    const int32_t segments = ClockGaugeSegments();
    for (int32_t i = 0; i < segments; ++i) {
        double a = 0, b = 0;
        ClockGaugeSegment(i, &a, &b);
        const float fa = static_cast<float>(a), fb = static_cast<float>(b);
        kit::DrawImageQuadF(683, fa, 777.5f, fa, 777.5f, fb, 683, fb, PlayerImages.clockGauge[1],
                            true);
    }
    kit::DrawImage(675, 118, PlayerImages.clockGauge[0], true);
    DrawPlayerLives();
}

void DrawPlayerHitPoints() {
    kit::DrawImage(14, 555, PlayerImages.hpFrame, true);
    // Units are laid from right to left, 2 px apart, so losing hit points shortens the bar at its
    // left end. Zero or fewer draws only the frame.
    for (int32_t i = 0; i < Player.hp; ++i) {
        kit::DrawImage(610 - 2 * i, 561, PlayerImages.hpUnit, true);
    }
}

void DrawPlayerLives() {
    for (int32_t j = 0; j < Player.lives; ++j) {
        kit::DrawImageRotatedF(static_cast<float>(545 + 40 * j), 545, 0.9, 0.0,
                               PlayerImages.lifeIcon, true);
    }
}
