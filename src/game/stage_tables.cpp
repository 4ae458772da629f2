// The per-stage tables: start values of the main and boss areas, and the
// loaders of each stage's pictures.
#include <cstdio>

#include "audio/music.hpp"
#include "bosses/boss.hpp"
#include "game/stage_flow.hpp"
#include "player/player.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain/terrain_images.hpp"

std::array<kit::ImageHandle, kStageBackgroundSlots> StageBackgrounds{-1, -1, -1, -1, -1, -1};

const std::array<MainAreaStart, 6> MainAreaStarts{{
    {{6240, -200}, {6240, -200}, {5940, 0}, 150, 13935},
    {{6280, -200}, {6280, -200}, {5980, 0}, 150, 16615},
    {{6440, -200}, {6440, -200}, {6140, 0}, 200, 15037},
    {{6280, -200}, {6280, -200}, {5980, 0}, 150, 12979},
    {{8360, -200}, {8360, -200}, {8060, 0}, 150, 0},
    {{6680, -200}, {6400, 500}, {6100, 500}, 150, 0},
}};

namespace {

// Pictures the stage loaders put in their slots, so that a later load into
// the same slot frees the picture it replaces. Slots a loader does not touch
// keep their picture.
struct LoadedSlot {
    kit::ImageHandle* slot;
    kit::ImageHandle handle;
};
constexpr int kLoadedSlotCount = 40;
std::array<LoadedSlot, kLoadedSlotCount> LoadedSlots{};

// The record of a slot, or a free record for it (nullptr when all are used).
LoadedSlot* FindLoadedSlot(const kit::ImageHandle* slot) {
    for (LoadedSlot& s : LoadedSlots) {
        if (s.slot == slot) return &s;
    }
    for (LoadedSlot& s : LoadedSlots) {
        if (!s.slot) return &s;
    }
    return nullptr;
}

void ReplaceImage(kit::ImageHandle& slot, const char* path) {
    LoadedSlot* record = FindLoadedSlot(&slot);
    if (record && record->slot == &slot && record->handle == slot && slot >= 0) {
        kit::DeleteImage(slot);
    }
    slot = kit::LoadImage(path);
    if (record) *record = {&slot, slot};
}

void LoadFromFolder(kit::ImageHandle& slot, int stage, const char* file) {
    char path[64];
    std::snprintf(path, sizeof path, "dat/img/stage%d/%s", stage, file);
    ReplaceImage(slot, path);
}

// Block picture slots: every stage fills the first seven with its blocks and
// five from 21 with its decorations; stage 4 alone fills 13 to 18 with its
// rails and 19 with its damaging block.
constexpr const char* kBlockFiles[] = {"b1.dat",  "b2.dat",  "b3.dat",  "sb0.dat",
                                       "sb1.dat", "goal.dat", "ib02.dat"};
constexpr int kBlockFileCount = 7;
constexpr const char* kDecorationFiles[] = {"y2.dat", "y3.dat", "y4.dat", "y1.dat", "y5.dat"};
constexpr int kDecorationSlotFirst = 21, kDecorationFileCount = 5;
constexpr int kRailSlotFirst = 13, kRailFileCount = 6;
constexpr int kMineBlockSlot = 19;
constexpr int kMineStage = 4;

// What every stage loads from its own folder: its background, blocks and
// the first `decorations` of its decorations.
void LoadCommonStageImages(int stage, int decorations = kDecorationFileCount) {
    char file[32];
    std::snprintf(file, sizeof file, "stage%d.dat", stage);
    LoadFromFolder(StageBackgrounds[0], stage, file);
    for (int i = 0; i < kBlockFileCount; ++i) LoadFromFolder(BlockImages[i], stage, kBlockFiles[i]);
    for (int i = 0; i < decorations; ++i) {
        LoadFromFolder(BlockImages[kDecorationSlotFirst + i], stage, kDecorationFiles[i]);
    }
}

void LoadStage1Assets() {
    LoadCommonStageImages(1);
    LoadBossImages();
}
// Stage 2 has no fifth decoration of its own: it shows stage 1's.
void LoadStage2Assets() {
    LoadCommonStageImages(2, kDecorationFileCount - 1);
    const int lastDecoration = kDecorationSlotFirst + kDecorationFileCount - 1;
    ReplaceImage(BlockImages[lastDecoration], "dat/img/stage1/y5.dat");
    LoadBossImages();
}
void LoadStage3Assets() {
    LoadCommonStageImages(3);
    ReplaceImage(BalloonImage, "dat/img/stage3/sb2.dat");
    LoadBossImages();
}
void LoadStage4Assets() {
    LoadCommonStageImages(kMineStage);
    char file[32];
    for (int i = 0; i < kRailFileCount; ++i) {
        std::snprintf(file, sizeof file, "rail%02d.dat", 4 + i);
        LoadFromFolder(BlockImages[kRailSlotFirst + i], kMineStage, file);
    }
    LoadFromFolder(BlockImages[kMineBlockSlot], kMineStage, "b4.dat");
    LoadFromFolder(CartImage, kMineStage, "s1.dat");
    LoadBossImages();
}
void LoadStage5Assets() {
    LoadCommonStageImages(5);
    LoadBossImages();
}
void LoadStage6Assets() {
    LoadCommonStageImages(6);
    ReplaceImage(BalloonImage, "dat/img/stage3/sb2.dat");
    LoadBossImages();
}

void PutHeroineAt(double x, double y) {
    Player.x = x;
    Player.y = y;
    UpdatePlayerShapes();
}

// What every area start sets alike: the area, the background, the clocks.
void ApplyAreaCommon(int32_t area) {
    AreaIndex = area;
    BackgroundWidth = 1100;
    BackgroundHeight = 600;
    BackgroundIndex = 0;
    SceneFrame = 0;
    ElapsedSeconds = 0;
}

template <int Stage>
void ApplyMainAreaStart() {
    const MainAreaStart& s = MainAreaStarts[Stage];
    GoalPosition = s.goal;
    IntroCameraStart = s.introCameraStart;
    Camera = s.camera;
    TimeLimit = s.timeLimit;
    PutHeroineAt(PlayerStart.x, PlayerStart.y);
    ApplyAreaCommon(0);
    TimeLeft = TimeLimit;
    SetBossMusicLoopPoint(s.bossMusicLoopMs);
}

void ApplyBossAreaCommon() {
    ApplyAreaCommon(1);
    TimeLimit = 200;
    TimeLeft = 200;
}

// Variant A: she starts where the last loaded map put her start; the camera
// looks at the boss as the record holds it before the boss is set up (the
// cleared record on a first attempt, the last fight's boss on a retry).
void BossAreaStartA() {
    PutHeroineAt(PlayerStart.x, PlayerStart.y);
    Camera = {Boss.x - 600, Boss.y};
    ApplyBossAreaCommon();
}
// Variant B: a fixed start and camera.
void BossAreaStartB() {
    PutHeroineAt(400, 600);
    Camera = {0, 200};
    ApplyBossAreaCommon();
}
// Variant C: a fixed start; the camera x is taken from the boss record as it
// stands before the boss is set up, its y is 200.
void BossAreaStartC() {
    PutHeroineAt(400, 600);
    Camera = {Boss.x - 300, 200};
    ApplyBossAreaCommon();
}

}  // namespace

const std::array<StageOperation, 6> StageAssetLoaders{LoadStage1Assets, LoadStage2Assets,
                                                      LoadStage3Assets, LoadStage4Assets,
                                                      LoadStage5Assets, LoadStage6Assets};
const std::array<StageOperation, 6> MainAreaStartValues{
    ApplyMainAreaStart<0>, ApplyMainAreaStart<1>, ApplyMainAreaStart<2>,
    ApplyMainAreaStart<3>, ApplyMainAreaStart<4>, ApplyMainAreaStart<5>};
const std::array<StageOperation, 6> BossAreaStartValues{BossAreaStartA, BossAreaStartB,
                                                        BossAreaStartC, BossAreaStartB,
                                                        BossAreaStartB, BossAreaStartB};

bool StageLoadsBlockImage(int stage, int32_t image) {
    const bool blocks = image >= 0 && image < kBlockFileCount;
    const bool decorations =
        image >= kDecorationSlotFirst && image < kDecorationSlotFirst + kDecorationFileCount;
    const bool mine = stage == kMineStage && image >= kRailSlotFirst && image <= kMineBlockSlot;
    return blocks || decorations || mine;
}

bool StageLoadsBalloonImage(int stage) { return stage == 3 || stage == 6; }
bool StageLoadsCartImage(int stage) { return stage == kMineStage; }

void ResetStageFlowState() {
    for (LoadedSlot& s : LoadedSlots) {
        if (s.slot && *s.slot == s.handle && s.handle >= 0) {
            kit::DeleteImage(s.handle);
            *s.slot = -1;
        }
        s = {};
    }
    StageBackgrounds.fill(-1);
}
