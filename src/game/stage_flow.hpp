// The flow of a stage: starting and restarting its areas, the play frame of
// the main area and of the boss area, the goal, and the step to the next stage.
#pragma once

#include <array>
#include <cstdint>

#include "core/game_state.hpp"
#include "platform/kit.hpp"

constexpr int kStageBackgroundSlots = 6;
// Slot 0 holds the stage's background picture.
extern std::array<kit::ImageHandle, kStageBackgroundSlots> StageBackgrounds;

// Values every start and restart of a stage's main area applies.
struct MainAreaStart {
    Vec2 goal;
    Vec2 introCameraStart;
    Vec2 camera;
    int32_t timeLimit;
    int32_t bossMusicLoopMs;
};
extern const std::array<MainAreaStart, 6> MainAreaStarts;

// What the loader of stage 1..6 shows: whether it puts a picture into block
// picture slot `image`, and whether it loads the balloon and cart pictures.
// A cell or object whose picture the stage does not load is invisible there.
bool StageLoadsBlockImage(int stage, int32_t image);
bool StageLoadsBalloonImage(int stage);
bool StageLoadsCartImage(int stage);

using StageOperation = void (*)();
// Per-stage tables indexed by StageIndex: pictures of the stage, the start
// values of its main area, and those of its boss area.
extern const std::array<StageOperation, 6> StageAssetLoaders;
extern const std::array<StageOperation, 6> MainAreaStartValues;
extern const std::array<StageOperation, 6> BossAreaStartValues;

constexpr int32_t kGoalRadiusSquared = 10000;  // the goal: closer than 100 px
constexpr int32_t kIntroStillFrames = 120;
constexpr int32_t kIntroPanEnd = 240;

void StartStage();          // scene 19
void RestartArea();         // scene 20
void StartBossArea();       // scene 24
void PlayStageFrame();      // scene 21
void PlayBossFrame();       // scene 25
void PlayAfterBossFrame();  // scene 28
void AdvanceStage();        // scene 30

// The two parts of the main-area frame that tests run alone: the intro and
// the clock, and the goal test.
void RunIntroAndClock();
void CheckGoal();

// Frees the stage pictures and empties the slots (tests, new runs).
void ResetStageFlowState();
