#include <algorithm>

#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "bosses/boss_hazards.hpp"
#include "core/game_state.hpp"
#include "effects/screen_shake.hpp"
#include "player/player.hpp"

// Every slot starts empty (-1): a handle is freed only once it was loaded.
BossImageSet BossImages = [] {
    BossImageSet images{};
    for (auto& cells : images.poseCells) cells.fill(-1);
    images.bullets.fill(-1);
    images.normalPortrait = images.damagePortrait = images.titleCard = -1;
    images.companionCells.fill(-1);
    images.companionPicture = -1;
    return images;
}();

namespace {

// What a picture file of a boss is used for.
enum BossImageUse : int {
    // 0..13: the picture set of that pose.
    UseBullet0 = 20, UseBullet1, UseNormalPortrait, UseDamagePortrait, UseTitleCard,
    UseCompanionCells, UseCompanionPicture,
};

struct BossImageFile {
    int stage;         // 1..6
    const char* path;
    int use;           // a pose or a BossImageUse
    int cells;         // cells in one row; 0 for a single picture
    int cellWidth, cellHeight;
};

constexpr BossImageFile kBossImageFiles[] = {
    {1, "dat/img/stage1/p00.dat", 0, 4, 80, 80},
    {1, "dat/img/stage1/p02.dat", 11, 4, 80, 80},
    {1, "dat/img/stage1/p01.dat", 13, 4, 80, 80},
    {1, "dat/img/enemy/eb01.dat", UseBullet0, 0, 0, 0},
    {1, "dat/img/stage1/bb1.dat", UseBullet1, 0, 0, 0},
    {1, "dat/img/inter_face/boss/vantora/normal.dat", UseNormalPortrait, 0, 0, 0},
    {1, "dat/img/inter_face/boss/vantora/damage.dat", UseDamagePortrait, 0, 0, 0},
    {1, "dat/img/stage1/vantoro_t.png", UseTitleCard, 0, 0, 0},
    {2, "dat/img/stage2/n00.dat", 0, 4, 80, 80},
    {2, "dat/img/stage2/n01.dat", 1, 8, 80, 80},
    {2, "dat/img/stage2/n02.dat", 2, 8, 80, 80},
    {2, "dat/img/stage2/n03.dat", 13, 4, 80, 80},
    {2, "dat/img/stage2/n04.dat", 6, 4, 80, 80},
    {2, "dat/img/stage2/n05.dat", 7, 4, 80, 80},
    {2, "dat/img/bullet/i_shot.dat", UseBullet0, 0, 0, 0},
    // Her beam: the stage loads no beam picture of its own, so it burns like the stage-1 fireball.
    {2, "dat/img/stage1/bb1.dat", UseBullet1, 0, 0, 0},
    {2, "dat/img/stage2/nr00.dat", UseCompanionCells, 8, 80, 80},
    {2, "dat/img/inter_face/boss/pimsova/normal.dat", UseNormalPortrait, 0, 0, 0},
    {2, "dat/img/inter_face/boss/pimsova/damage.dat", UseDamagePortrait, 0, 0, 0},
    {3, "dat/img/stage3/k00.dat", 0, 4, 80, 80},
    {3, "dat/img/stage3/k01.dat", 6, 4, 80, 80},
    {3, "dat/img/stage3/k03.dat", 8, 4, 80, 80},
    {3, "dat/img/stage3/k02.dat", 9, 0, 0, 0},
    {3, "dat/img/bullet/i_shot.dat", UseBullet0, 0, 0, 0},
    {3, "dat/img/stage3/kagami.dat", UseCompanionPicture, 0, 0, 0},
    {3, "dat/img/inter_face/boss/holvet/normal.dat", UseNormalPortrait, 0, 0, 0},
    {3, "dat/img/inter_face/boss/holvet/damage.dat", UseDamagePortrait, 0, 0, 0},
    {3, "dat/img/stage3/holvet_t.png", UseTitleCard, 0, 0, 0},
    {4, "dat/img/stage4/e00.dat", 0, 4, 80, 80},
    {4, "dat/img/stage4/e01.dat", 11, 4, 80, 80},
    {4, "dat/img/bullet/i_shot.dat", UseBullet0, 0, 0, 0},
    {4, "dat/img/stage4/bb2.dat", UseBullet1, 0, 0, 0},
    {4, "dat/img/inter_face/boss/sedrun/normal.dat", UseNormalPortrait, 0, 0, 0},
    {4, "dat/img/inter_face/boss/sedrun/damage.dat", UseDamagePortrait, 0, 0, 0},
    {5, "dat/img/stage5/a00.dat", 0, 4, 220, 320},
    {5, "dat/img/stage5/a01.dat", 3, 14, 220, 320},
    {5, "dat/img/stage5/a02.dat", 9, 0, 0, 0},
    {5, "dat/img/bullet/i_shot.dat", UseBullet0, 0, 0, 0},
    {5, "dat/img/inter_face/boss/mirtas/normal.dat", UseNormalPortrait, 0, 0, 0},
    {5, "dat/img/inter_face/boss/mirtas/damage.dat", UseDamagePortrait, 0, 0, 0},
    {5, "dat/img/stage5/mirta_t.png", UseTitleCard, 0, 0, 0},
    {6, "dat/img/stage6/y00.dat", 0, 4, 80, 80},
    {6, "dat/img/stage6/y01.dat", 11, 4, 80, 80},
    {6, "dat/img/stage6/y02.dat", 13, 4, 80, 80},
    {6, "dat/img/bullet/i_shot.dat", UseBullet0, 0, 0, 0},
    {6, "dat/img/stage6/bb2.dat", UseBullet1, 0, 0, 0},
    {6, "dat/img/inter_face/boss/orlenz/normal.dat", UseNormalPortrait, 0, 0, 0},
    {6, "dat/img/inter_face/boss/orlenz/damage.dat", UseDamagePortrait, 0, 0, 0},
};

template <size_t N>
void FreeHandles(std::array<kit::ImageHandle, N>& handles) {
    for (kit::ImageHandle& h : handles) {
        if (h >= 0) kit::DeleteImage(h);
        h = -1;
    }
}

void FreeHandle(kit::ImageHandle& h) {
    if (h >= 0) kit::DeleteImage(h);
    h = -1;
}

// Frees every boss picture and leaves every slot empty (-1).
void FreeBossImages() {
    for (auto& cells : BossImages.poseCells) FreeHandles(cells);
    BossImages.poseCellCount.fill(0);
    FreeHandles(BossImages.bullets);
    FreeHandle(BossImages.normalPortrait);
    FreeHandle(BossImages.damagePortrait);
    FreeHandle(BossImages.titleCard);
    FreeHandles(BossImages.companionCells);
    FreeHandle(BossImages.companionPicture);
    FreeBossHazardImages();
}

kit::ImageHandle* SingleSlot(int use) {
    switch (use) {
        case UseBullet0: return &BossImages.bullets[0];
        case UseBullet1: return &BossImages.bullets[1];
        case UseNormalPortrait: return &BossImages.normalPortrait;
        case UseDamagePortrait: return &BossImages.damagePortrait;
        case UseTitleCard: return &BossImages.titleCard;
        case UseCompanionPicture: return &BossImages.companionPicture;
        default: return nullptr;
    }
}

void LoadBossImageFile(const BossImageFile& f) {
    if (f.use >= 0 && f.use < kBossPoses) {
        auto& cells = BossImages.poseCells[f.use];
        if (f.cells == 0) {
            cells[0] = kit::LoadImage(f.path);
            BossImages.poseCellCount[f.use] = 1;
        } else if (kit::LoadImageGrid(f.path, f.cells, f.cells, 1, f.cellWidth, f.cellHeight,
                                      cells.data()) == 0) {
            BossImages.poseCellCount[f.use] = f.cells;
        }
        return;
    }
    if (f.use == UseCompanionCells) {
        kit::LoadImageGrid(f.path, f.cells, f.cells, 1, f.cellWidth, f.cellHeight,
                           BossImages.companionCells.data());
        return;
    }
    if (kit::ImageHandle* slot = SingleSlot(f.use)) *slot = kit::LoadImage(f.path);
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
    FreeBossImages();
    for (const BossImageFile& f : kBossImageFiles) {
        if (f.stage == StageIndex + 1) LoadBossImageFile(f);
    }
    LoadBossHazardImages();
}

int BossPoseCell(const BossRecord& boss, int* set) {
    const int t = boss.hurtTimer;
    int pose = boss.pose;
    int k = 0;
    switch (pose) {
        case 0: case 6: case 7: case 11: case 13: k = t % 24 / 6; break;
        case 1: case 2: k = t % 48 / 6; break;
        case 3: k = boss.counterB % 84 / 6; break;
        case 4: k = boss.counterB % 42 / 3; pose = 3; break;
        case 8: k = boss.mode % 16 / 4; break;
        case 9: k = 0; break;
        default: return -1;
    }
    *set = pose;
    return FromLast(BossImages.poseCellCount[pose], k);
}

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
        const kit::ImageHandle picture =
            c.animated ? BossImages.companionCells[7 - (c.counter % 48 + 48) % 48 / 6] : BossImages.companionPicture;
        kit::DrawImageRotatedF(ScreenX(c.x), ScreenY(c.y), 1.0, c.angle, picture, true, c.mirrored != 0);
    }
}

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
        const int32_t lost = std::min(Boss.maxHitPoints - Boss.hitPoints, Boss.maxHitPoints);
        for (int32_t i = 0; i < lost; ++i) {
            double top = 0, bottom = 0;
            BossGaugeSegment(i, Boss.maxHitPoints, &top, &bottom);
            const float a = static_cast<float>(top), b = static_cast<float>(bottom);
            kit::DrawImageQuadF(683, a, 777.5f, a, 777.5f, b, 683, b, PlayerImages.bossGauge[1], true);
        }
    }
    kit::DrawImage(675, 118, PlayerImages.bossGauge[0], true);
    DrawPlayerLives();
}

void ResetBossState() {
    ClearBossTables();
    FreeBossImages();
}
