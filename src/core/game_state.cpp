/*
 * Defines the scene and stage globals and the two resets that zero them. The wider reset calls the
 * narrower one.
 */
#include "core/game_state.hpp"

int32_t SceneId = 0;
int32_t FadeFrame = 0;
int32_t Brightness = 0;

int32_t MapWidthPx = 0, MapHeightPx = 0;
int32_t BackgroundWidth = 0, BackgroundHeight = 0;
int32_t StageIndex = 0;
int32_t AreaIndex = 0;
int32_t SceneFrame = 0;
int32_t ElapsedSeconds = 0;
Vec2 Camera{};
Vec2 PlayerStart{};
Vec2 GoalPosition{};
Vec2 IntroPanStep{};
Vec2 IntroCameraStart{};
int32_t MapColumns = 0;
int32_t MapLastRow = 0;
int32_t TimeLeft = 0;
int32_t TimeLimit = 0;
int32_t ClockFrames = 0;
int32_t BackgroundIndex = 0;

// Leaves SceneId, FadeFrame and Brightness alone, so a running fade carries on. A variable added
// to the block must be zeroed here too.
void ClearStageState() {
    MapWidthPx = MapHeightPx = 0;
    BackgroundWidth = BackgroundHeight = 0;
    StageIndex = 0;
    AreaIndex = 0;
    SceneFrame = 0;
    ElapsedSeconds = 0;
    Camera = PlayerStart = GoalPosition = IntroPanStep = IntroCameraStart = Vec2{};
    MapColumns = 0;
    MapLastRow = 0;
    TimeLeft = TimeLimit = ClockFrames = 0;
    BackgroundIndex = 0;
}

void ResetSceneState() {
    SceneId = 0;
    // With the count at 0, the next FadeOutStep starts from full brightness.
    FadeFrame = 0;
    Brightness = 0;
    ClearStageState();
}
