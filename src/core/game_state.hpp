// Scene globals and the stage state block shared by every subsystem.
#pragma once

#include <cstdint>

// Scene numbers; the dispatcher's table says what runs in each.
enum SceneNumber : int {
    SceneBoot = 0, SceneResetGame = 1, SceneOpening = 4, SceneTitle = 6, SceneOptions = 8,
    SceneStageSelect = 9, SceneLoadTalk1 = 12, SceneTalk1 = 13, SceneLoadTalk2 = 14,
    SceneTalk2 = 15, SceneLoadTalk3 = 16, SceneTalk3 = 17, SceneStageStart = 19,
    SceneAreaRestart = 20, SceneStagePlay = 21, SceneClearTime = 22, SceneBossStart = 24,
    SceneBossFight = 25, SceneBossBeaten = 28, SceneNextStage = 30, SceneLoadTalk4 = 35,
    SceneTalk4 = 36, SceneEnding = 37, SceneGameOver = 39, SceneExit = 40,
    ScenePausedStage = 41, ScenePausedBoss = 42,
};

struct Vec2 {
    double x;
    double y;
};

extern int32_t SceneId;
extern int32_t FadeFrame;
extern int32_t Brightness;

// The stage state block, cleared to zeros by ClearStageState (new-game reset).
extern int32_t MapWidthPx, MapHeightPx;
extern int32_t BackgroundWidth, BackgroundHeight;
extern int32_t StageIndex;
extern int32_t AreaIndex;
extern int32_t SceneFrame;
extern int32_t ElapsedSeconds;
extern Vec2 Camera;
extern Vec2 PlayerStart;
extern Vec2 GoalPosition;
extern Vec2 IntroPanStep;
extern Vec2 IntroCameraStart;
extern int32_t MapColumns;
extern int32_t MapLastRow;
extern int32_t TimeLeft;
extern int32_t TimeLimit;
extern int32_t ClockFrames;
extern int32_t BackgroundIndex;

void ClearStageState();
// SceneId, FadeFrame, Brightness and the stage state block back to zeros.
void ResetSceneState();
