/*
 * Loads the pictures of the current stage's boss and draws the boss, its companions and its gauge
 * from them. A table row picked by StageIndex names the files; loading fills BossImages and notes
 * how many cells each pose received, and drawing later turns a pose and a timer into one cell of
 * that set. A count of 0 stands for a pose without pictures, for which the boss is skipped.
 * Loading begins by freeing, so it can be repeated when the stage changes.
 */
#include <algorithm>
#include <cstdio>

#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "bosses/boss_hazards.hpp"
#include "core/game_state.hpp"
#include "effects/screen_shake.hpp"
#include "player/player.hpp"

namespace {

// A pose's picture set: a file of `cells` cells in one row, or a single
// picture (cells 0).
struct BossPoseFile {
    const char* file;  // in the stage's folder, dat/img/stage<N>/
    // Index into BossImages.poseCells and poseCellCount, matching the set that BossPoseCell picks.
    int pose;
    int cells;
};

// The pictures of one stage's boss, loaded in this order; nullptr for none.
struct BossPictureFiles {
    int cellWidth, cellHeight;          // of every pose's cells
    // A row with fewer than six poses leaves the rest zeroed, so their file is nullptr and the
    // loading loop stops there; stage 2 fills all six.
    std::array<BossPoseFile, 6> poses;  // up to the first without a file
    std::array<const char*, 2> bullets;
    const char* companionCells;         // eight 80 x 80 cells
    const char* companionPicture;
    const char* portraits;              // the folder of the normal and damage portraits
    const char* titleCard;
};

constexpr const char* kIceShot = "dat/img/bullet/i_shot.dat";
// Also stage 2's beam: the stage loads no beam picture of its own, so it
// burns like the stage-1 fireball.
constexpr const char* kFireball = "dat/img/stage1/bb1.dat";

// Indexed by StageIndex, 0 to 5. Each row needs a portraits folder, because LoadPortrait puts it
// into the path without a null test.
constexpr BossPictureFiles kBossPictureFiles[6] = {
    {80, 80, {{{"p00.dat", 0, 4}, {"p02.dat", 11, 4}, {"p01.dat", 13, 4}}}, {"dat/img/enemy/eb01.dat", kFireball},
     nullptr, nullptr, "vantora", "dat/img/stage1/vantoro_t.png"},
    {80, 80,
     {{{"n00.dat", 0, 4}, {"n01.dat", 1, 8}, {"n02.dat", 2, 8}, {"n03.dat", 13, 4}, {"n04.dat", 6, 4}, {"n05.dat", 7, 4}}},
     {kIceShot, kFireball}, "dat/img/stage2/nr00.dat", nullptr, "pimsova", nullptr},
    {80, 80, {{{"k00.dat", 0, 4}, {"k01.dat", 6, 4}, {"k03.dat", 8, 4}, {"k02.dat", 9, 0}}}, {kIceShot, nullptr},
     nullptr, "dat/img/stage3/kagami.dat", "holvet", "dat/img/stage3/holvet_t.png"},
    {80, 80, {{{"e00.dat", 0, 4}, {"e01.dat", 11, 4}}}, {kIceShot, "dat/img/stage4/bb2.dat"}, nullptr, nullptr,
     "sedrun", nullptr},
    {220, 320, {{{"a00.dat", 0, 4}, {"a01.dat", 3, 14}, {"a02.dat", 9, 0}}}, {kIceShot, nullptr}, nullptr, nullptr,
     "mirtas", "dat/img/stage5/mirta_t.png"},
    {80, 80, {{{"y00.dat", 0, 4}, {"y01.dat", 11, 4}, {"y02.dat", 13, 4}}}, {kIceShot, "dat/img/stage6/bb2.dat"},
     nullptr, nullptr, "orlenz", nullptr},
};

template <size_t N>
void FreeHandles(std::array<kit::ImageHandle, N>& handles) {
    for (kit::ImageHandle& h : handles) {
        if (h >= 0) kit::DeleteImage(h);
        h = -1;
    }
}

// Resetting to -1 means that freeing a slot twice deletes its picture once.
void FreeHandle(kit::ImageHandle& h) {
    if (h >= 0) kit::DeleteImage(h);
    h = -1;
}

// Frees every boss picture and leaves every slot empty (-1).
void FreeBossImages() {
    for (auto& cells : BossImages.poseCells) FreeHandles(cells);
    // The counts go with the handles: with a count left over, BossPoseCell would hand out a cell
    // whose handle is already -1.
    BossImages.poseCellCount.fill(0);
    FreeHandles(BossImages.bullets);
    FreeHandle(BossImages.normalPortrait);
    FreeHandle(BossImages.damagePortrait);
    FreeHandle(BossImages.titleCard);
    FreeHandles(BossImages.companionCells);
    FreeHandle(BossImages.companionPicture);
    FreeBossHazardImages();
}

void LoadPose(const BossPictureFiles& files, const BossPoseFile& p) {
    char path[64];
    std::snprintf(path, sizeof path, "dat/img/stage%d/%s", StageIndex + 1, p.file);
    auto& cells = BossImages.poseCells[p.pose];
    // A single picture is kept as a set of one cell, so BossPoseCell can treat it like the rows of
    // cells.
    if (p.cells == 0) {
        cells[0] = kit::LoadImage(path);
        BossImages.poseCellCount[p.pose] = 1;
    } else if (kit::LoadImageGrid(path, p.cells, p.cells, 1, files.cellWidth, files.cellHeight, cells.data()) == 0) {
        // Set only when the grid loads (result 0). After a failure the count stays at the 0 from
        // FreeBossImages and the pose is not drawn.
        BossImages.poseCellCount[p.pose] = p.cells;
    }
}

void LoadNamed(kit::ImageHandle& slot, const char* path) {
    if (path) slot = kit::LoadImage(path);
}

void LoadPortrait(kit::ImageHandle& slot, const char* folder, const char* face) {
    char path[80];
    std::snprintf(path, sizeof path, "dat/img/inter_face/boss/%s/%s.dat", folder, face);
    slot = kit::LoadImage(path);
}

// Screen position of a world point, shaken.
float ScreenX(double x) { return static_cast<float>(x - Camera.x + ScreenShake.offsetX); }
float ScreenY(double y) { return static_cast<float>(y - Camera.y + ScreenShake.offsetY); }

// Cell k of a set counted from its last cell, or -1 outside the set.
int FromLast(int count, int k) { return k >= 0 && k < count ? count - 1 - k : -1; }

constexpr double kGaugeTop = 126;
constexpr double kGaugeHeight = 273;

}  // namespace

void LoadBossImages() {
    // Done before the stage test, so an index without a boss ends with empty slots and not with
    // the last stage's pictures.
    FreeBossImages();
    if (StageIndex < 0 || StageIndex >= 6) return;
    const BossPictureFiles& f = kBossPictureFiles[StageIndex];
    for (const BossPoseFile& p : f.poses) {
        if (!p.file) break;
        LoadPose(f, p);
    }
    LoadNamed(BossImages.bullets[0], f.bullets[0]);
    LoadNamed(BossImages.bullets[1], f.bullets[1]);
    if (f.companionCells) kit::LoadImageGrid(f.companionCells, 8, 8, 1, 80, 80, BossImages.companionCells.data());
    LoadNamed(BossImages.companionPicture, f.companionPicture);
    LoadPortrait(BossImages.normalPortrait, f.portraits, "normal");
    LoadPortrait(BossImages.damagePortrait, f.portraits, "damage");
    LoadNamed(BossImages.titleCard, f.titleCard);
    LoadBossHazardImages();
}

// Returns the cell to draw and puts its set in *set; an unknown pose gives -1 and leaves *set
// alone. Sets play from the last cell to the first: with 4 cells and hurtTimer 13, k is 13 % 24 /
// 6 = 2 and the cell is 4 - 1 - 2 = 1.
int BossPoseCell(const BossRecord& boss, int* set) {
    const int t = boss.hurtTimer;
    int pose = boss.pose;
    int k = 0;
    switch (pose) {
        case 0: case 6: case 7: case 11: case 13: k = t % 24 / 6; break;
        case 1: case 2: k = t % 48 / 6; break;
        case 3: k = boss.counterB % 84 / 6; break;
        // Pose 4 borrows the cells of pose 3 and plays them at 3 frames a cell instead of 6:
        // counterB 30 gives k 10 here, but 5 in pose 3.
        case 4: k = boss.counterB % 42 / 3; pose = 3; break;
        case 8: k = boss.mode % 16 / 4; break;
        case 9: k = 0; break;
        default: return -1;
    }
    *set = pose;
    return FromLast(BossImages.poseCellCount[pose], k);
}

// A recovering boss is hidden on even values of hurtTimer, which UpdateBoss raises by one on each
// call, so it blinks.
bool BossShown() {
    if (Boss.state == BossNone || Boss.state == BossDefeated || Boss.visible == 0) return false;
    return !(Boss.state == BossRecovering && Boss.hurtTimer % 2 == 0);
}

void DrawBoss() {
    if (!BossShown()) return;
    int set = 0;
    const int cell = BossPoseCell(Boss, &set);
    if (cell < 0) return;
    kit::DrawImageRotatedF(ScreenX(Boss.x), ScreenY(Boss.y), 1.0, 0.0, BossImages.poseCells[set][cell],
                           true, Boss.mirrored != 0);
}

void DrawBossCompanions() {
    for (const BossCompanion& c : BossCompanions) {
        if (c.active == 0 || c.shown == 0) continue;
        // Adding 48 and taking the remainder again keeps a negative counter in range: -1 becomes
        // 47, 47 / 6 is 7 and the cell is 0, while counter 0 gives cell 7.
        const kit::ImageHandle picture =
            c.animated ? BossImages.companionCells[7 - (c.counter % 48 + 48) % 48 / 6] : BossImages.companionPicture;
        kit::DrawImageRotatedF(ScreenX(c.x), ScreenY(c.y), 1.0, c.angle, picture, true, c.mirrored != 0);
    }
}

// Vertical span of lost point i, counted from the top of the gauge. With 5 points, i = 1 covers
// 180.6 to 235.2, and the last one ends at 399. maxHitPoints must not be 0, which DrawBossHud
// tests first.
void BossGaugeSegment(int32_t i, int32_t maxHitPoints, double* top, double* bottom) {
    *top = kGaugeTop + i * kGaugeHeight / maxHitPoints;
    *bottom = kGaugeTop + (i + 1) * kGaugeHeight / maxHitPoints;
}

void DrawBossHud() {
    DrawPlayerHitPoints();
    kit::DrawImage(620, 390, Boss.damageFace == 1 ? BossImages.damagePortrait : BossImages.normalPortrait,
                   true);
    kit::DrawImage(675, 118, PlayerImages.bossGauge[2], true);
    if (Boss.maxHitPoints > 0) {
        // The cap keeps hit points below 0 from drawing past the foot of the gauge: with a maximum
        // of 5 and -1 left, 6 becomes 5. At full strength the loop does not run.
        const int32_t lost = std::min(Boss.maxHitPoints - Boss.hitPoints, Boss.maxHitPoints);
        for (int32_t i = 0; i < lost; ++i) {
            double top = 0, bottom = 0;
            BossGaugeSegment(i, Boss.maxHitPoints, &top, &bottom);
            const float a = static_cast<float>(top), b = static_cast<float>(bottom);
            kit::DrawImageQuadF(683, a, 777.5f, a, 777.5f, b, 683, b, PlayerImages.bossGauge[1], true);
        }
    }
    // Has to follow the lost segments, since it is laid over them.
    kit::DrawImage(675, 118, PlayerImages.bossGauge[0], true);
    DrawPlayerLives();
}

void ResetBossState() {
    ClearBossTables();
    FreeBossImages();
}
