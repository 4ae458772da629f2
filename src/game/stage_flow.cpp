#include "game/stage_flow.hpp"

#include "game/compose_frame.hpp"
#include "game/message_texts.hpp"
#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "core/fonts.hpp"
#include "effects/effects.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_placements.hpp"
#include "enemies/enemy_shots.hpp"
#include "frontend/unlock_list.hpp"
#include "player/player.hpp"
#include "player/spray.hpp"
#include "terrain/block_behaviours.hpp"
#include "terrain/block_map.hpp"
#include "terrain/camera.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain/ice_blocks.hpp"
#include "terrain/terrain_state.hpp"

namespace {

constexpr int32_t kSnowflakeEvery = 30;
constexpr int32_t kPanFrames = 120;
constexpr int32_t kFramesPerSecond = 60;
constexpr int32_t kBossEntranceFrames = 299;
constexpr int32_t kAfterBossFadeFrom = 200;
constexpr int32_t kAfterBossLeaveAt = 380;

bool StageIndexValid() {
    if (StageIndex >= 0 && StageIndex < 6) return true;
    kit::DebugPrint("stage index %d out of range\n", StageIndex);
    return false;
}

void RunStageOperation(const std::array<StageOperation, 6>& table) {
    if (StageIndexValid()) table[StageIndex]();
}

// The map places the heroine at its start; her boxes and probes go with her.
void LoadMainAreaMap() {
    if (LoadBlockMap() == -1) kit::ShowMessageOk(CurrentMessageTexts().mapReadError, CurrentMessageTexts().errorCaption);
    UpdatePlayerShapes();
}

void ResetDrawing() {
    Brightness = 255;
    FadeFrame = 0;
    kit::SetDrawTint(255, 255, 255);
}

void ClearEnemyTables() {
    ClearEnemyPlacements();
    ClearEnemies();
    ClearEnemyShotGroups();
}

// The heroine's update and her spray, in every play frame.
void UpdateHeroine() {
    UpdatePlayer();
    CheckSprayAllowed();
    StartSpray();
    UpdateSpray();
}

// Carts and balloons give her steering back as they carry her, but the
// intro keeps the controls held whatever she stands on.
void UpdateRides() {
    const bool intro = SceneFrame < kIntroPanEnd;
    UpdateCarts();
    UpdateBalloons(!intro);
    if (intro) Player.ControlEnabled = 0;
}

void UpdateEnemyPasses() {
    CheckEnemyHits();
    UpdateEnemies();
    RefreshEnemyBoxes();
    KillSpentEnemies();
}

void RunClockSecond() {
    ClockFrames += 1;
    if (ClockFrames >= kFramesPerSecond) {
        ElapsedSeconds += 1;
        ClockFrames = 0;
        if (TimeLeft > 0) TimeLeft -= 1;
    }
}

// Stages 3 and 5 show their boss first: the camera is held on it and
// nothing but the effects moves.
bool BossEntranceRunning() {
    return (StageIndex == 2 || StageIndex == 4) && SceneFrame <= kBossEntranceFrames;
}

void PlayBossEntranceFrame() {
    Camera = {Boss.x - 400, Boss.y - 400};
    if (SceneFrame == 1) SpawnBossBanner(Boss.introEffectX, Boss.introEffectY);
    Player.ControlEnabled = 0;
    UpdateEffectsAndEmitters(SupportVx);
    ComposeFrame();
    SceneFrame += 1;
}

// Every area start and restart begins the random stream again from the run's
// seed, with no effect or running spray left from the scene before (effects
// and spray particles draw random numbers), so an area plays the same whether
// reached through the whole game or by a warp, and every attempt at it meets
// the same chances: one recorded area replays on its own.
void BeginAreaChances() {
    kit::RestartRandom();
    ResetEffectsState();
    EndSpray();
}

}  // namespace

void StartStage() {
    BeginAreaChances();
    AreaIndex = 0;
    PlacePlayer();
    ResetTerrainState();
    ClearIceBlocks();
    LoadMainAreaMap();
    ClearBossTables();
    RunStageOperation(StageAssetLoaders);
    ClearEnemyTables();
    RunStageOperation(MainAreaStartValues);
    ClearIceBlocks();
    LoadEnemyPlacements();
    ResetDrawing();
}

void RestartArea() {
    BeginAreaChances();
    ClearEnemyTables();
    RunStageOperation(MainAreaStartValues);
    ClearIceBlocks();
    LoadEnemyPlacements();
    PlacePlayer();
    // Every attempt finds the area's carts and balloons at home: the ones of
    // the last attempt go, so a ridden balloon never keeps its slot.
    ClearCartsAndBalloons();
    LoadMainAreaMap();
    ResetDrawing();
}

void StartBossArea() {
    BeginAreaChances();
    RunStageOperation(StageAssetLoaders);
    PlacePlayer();
    ResetTerrainState();
    ClearIceBlocks();
    RunStageOperation(BossAreaStartValues);
    if (LoadBlockMap() == -1) kit::ShowMessageOk("Please exit the game", "read error");
    UpdatePlayerShapes();
    ClearBossTables();
    InitBoss();
    kit::SetDrawTint(255, 255, 255);
    SceneFrame = 1;
}

void RunIntroAndClock() {
    const int32_t f = SceneFrame;
    if (f < kIntroStillFrames) {
        Player.ControlEnabled = 0;
    } else if (f < kIntroPanEnd) {
        if (f == kIntroStillFrames) {
            IntroPanStep = {(Player.x + 300 - IntroCameraStart.x) / kPanFrames,
                            (Player.y - 300 - IntroCameraStart.y) / kPanFrames};
        }
        Camera.x += IntroPanStep.x;
        Camera.y += IntroPanStep.y;
        if (f == kIntroPanEnd - 1) IntroPanStep = {0, 0};
        Player.ControlEnabled = 0;
    } else {
        FollowCamera();
        RunClockSecond();
        Player.ControlEnabled = 1;
    }
}

void CheckGoal() {
    const double dx = GoalPosition.x - Player.x;
    const double dy = GoalPosition.y - Player.y;
    if (dx * dx + dy * dy < kGoalRadiusSquared) {
        SceneFrame = 0;
        if (StageIndexValid()) StageUnlocked[StageIndex] = 1;
        WriteUnlockList();
        SceneId = SceneClearTime;
    }
}

void PlayStageFrame() {
    if (SceneFrame % kSnowflakeEvery == 0) SpawnSnowflake();
    RunIntroAndClock();
    UpdateBlocks();
    UpdateIceBlocks();
    UpdateIceContacts();
    UpdateRides();
    UpdateEffectsAndEmitters(SupportVx);
    UpdateHeroine();
    SpawnEnemies();
    UpdateEnemyPasses();
    UpdateEnemyShotGroups();
    ComposeFrame();
    CheckGoal();
    SceneFrame += 1;
}

void PlayBossFrame() {
    if (BossEntranceRunning()) {
        PlayBossEntranceFrame();
        return;
    }
    FollowCamera();
    UpdateHeroine();
    UpdateIceBlocks();
    UpdateIceContacts();
    UpdateEnemyPasses();
    BossFrame();
    RunBossShotGroups();
    Player.ControlEnabled = 1;
    UpdateEffectsAndEmitters(SupportVx);
    ComposeFrame();
    SceneFrame += 1;
}

void PlayAfterBossFrame() {
    UpdateHeroine();
    UpdateIceBlocks();
    UpdateIceContacts();
    UpdateEnemyPasses();
    // The beaten boss's last moments.
    BossFrame();
    RunBossShotGroups();
    FollowCamera();
    UpdateEffectsAndEmitters(SupportVx);
    ComposeFrame();
    SceneFrame += 1;
    if (SceneFrame >= kAfterBossFadeFrom) FadeOutStep();
    if (SceneFrame >= kAfterBossLeaveAt) SceneId = SceneLoadTalk3;
}

void AdvanceStage() {
    StageIndex += 1;
    const int32_t n = StageIndex;
    if (n >= 1 && n <= 4) {
        SceneId = SceneStageStart;
    } else if (n == 5) {
        // The sixth stage is open only to a heroine who lost no life.
        SceneId = Player.lives < 3 ? SceneLoadTalk4 : SceneStageStart;
    } else {
        SceneId = SceneLoadTalk4;
    }
}
