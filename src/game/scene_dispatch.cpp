/*
 * Runs the game as a state machine: SceneId picks one handler a frame, and a handler moves on by
 * storing another id. The switch reads SceneId once, so the new scene's handler first runs in the
 * next frame, while the tail of the current frame already sees the new id. Sound, music and pause
 * handling sit in that tail and so follow every handler that returns.
 */
#include "game/scene_dispatch.hpp"

#include <cstdlib>

#include "audio/music.hpp"
#include "audio/sound_effects.hpp"
#include "audio/sound_request.hpp"
#include "game/compose_frame.hpp"
#include "core/game_state.hpp"
#include "game/stage_flow.hpp"
#include "effects/effects.hpp"
#include "story/talk.hpp"
#include "frontend/clear_time.hpp"
#include "frontend/ending_pictures.hpp"
#include "frontend/key_hints.hpp"
#include "frontend/options_screen.hpp"
#include "frontend/pause_menu.hpp"
#include "frontend/stage_select.hpp"
#include "frontend/title_menu.hpp"
#include "platform/kit.hpp"
#include "player/player.hpp"
#include "player/spray.hpp"

namespace {
void RunSceneHandler() {
    switch (SceneId) {
    case SceneBoot:
        BootGame();
        break;
    case SceneResetGame:
        ResetNewGame();
        break;
    case SceneOpening:
        ShowOpening();
        break;
    case SceneTitle:
        UpdateEffects(SupportVx);
        RunTitleMenu();
        break;
    case SceneOptions:
        RunOptions();
        break;
    case SceneStageSelect:
        RunStageSelect();
        break;
    case SceneLoadTalk1:
        // The loading scenes last one frame each; the conversation itself starts in the next one.
        LoadTalk(StageIndex, 1);
        SceneId = SceneTalk1;
        break;
    case SceneLoadTalk2:
        LoadTalk(StageIndex, 2);
        SceneId = SceneTalk2;
        break;
    case SceneLoadTalk3:
        LoadTalk(StageIndex, 3);
        SceneId = SceneTalk3;
        break;
    case SceneLoadTalk4:
        LoadTalk(StageIndex, 4);
        SceneId = SceneTalk4;
        break;
    case SceneTalk1:
        PlayTalk(SceneStageStart);
        break;
    case SceneTalk2:
        PlayTalk(SceneBossStart);
        break;
    case SceneTalk3:
        PlayTalk(SceneNextStage);
        break;
    case SceneTalk4:
        PlayTalk(SceneEnding);
        break;
    case SceneStageStart:
        // StartStage leaves SceneFrame at 0, so the first play frame begins the intro.
        StartStage();
        SceneId = SceneStagePlay;
        break;
    case SceneAreaRestart:
        RestartArea();
        SceneId = SceneStagePlay;
        break;
    case SceneStagePlay:
        PlayStageFrame();
        break;
    case SceneClearTime:
        // Only the effects are updated here, and the stage is drawn again behind the clear time.
        // CheckGoal zeroes SceneFrame and PlayStageFrame then adds one, so this scene starts at 1.
        UpdateEffectsAndEmitters(SupportVx);
        ComposeFrame();
        RunClearTime();
        ++SceneFrame;
        break;
    case SceneBossStart:
        StartBossArea();
        SceneId = SceneBossFight;
        break;
    case SceneBossFight:
        PlayBossFrame();
        break;
    case SceneBossBeaten:
        PlayAfterBossFrame();
        break;
    case SceneNextStage:
        AdvanceStage();
        break;
    case SceneEnding:
        ShowEnding();
        break;
    case SceneGameOver:
        ShowGameOver();
        break;
    case SceneExit:
        RunExitScene();
        break;
    case ScenePausedStage:
    case ScenePausedBoss:
        // No play update is called, so the stage or boss fight stands still while paused.
        DrawPauseCapture();
        break;
    default:
        // A scene without a handler runs only the tail.
        break;
    }
}

// Scenes in which the heroine plays, paused or not.
bool InPlay(int32_t scene) {
    // The paused scenes count as play, so going from SceneStagePlay to ScenePausedStage does not
    // end the spray, but going from there to the title does.
    return scene == SceneStagePlay || scene == SceneBossFight || scene == SceneBossBeaten ||
           scene == ScenePausedStage || scene == ScenePausedBoss;
}

void RunFrameTail() {
    // Comes after the handler, so sounds requested in this frame are played in this frame.
    PlayRequestedSounds();
    UpdateMusic();
    HandlePause();
    NoteHintDevice();  // every frame, so a menu opened by a quick tap names the device tapped
}
}  // namespace

void DispatchScene() {
    // Taken before the handler can change SceneId, because the spray check below compares the
    // scenes on both sides of the frame.
    const int32_t sceneBefore = SceneId;
    ClearSoundRequests();
    RunSceneHandler();
    RunFrameTail();
    // A spray running when play stops (goal, death, game over, boss defeat,
    // leaving through the pause menu) stops with it, hiss and all.
    if (InPlay(sceneBefore) && !InPlay(SceneId)) EndSpray();
}

void RunExitScene() {
    ++SceneFrame;
    // Entered with SceneFrame at 0, the sixtieth call ends the process. std::exit does not return,
    // so that frame gets no tail and is not presented.
    if (SceneFrame >= 60) {
        kit::EndPlatform();
        std::exit(0);
    }
}
