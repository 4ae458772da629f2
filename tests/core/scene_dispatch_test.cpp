// The scene table's own transitions, the frame tail, boot, the new-game reset and the exit scene.
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <string>

#include "audio/music.hpp"
#include "audio/sound_request.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "game/reset_all.hpp"
#include "game/scene_dispatch.hpp"
#include "platform/kit.hpp"
#include "platform/workers/kit_workers.hpp"
#include "frontend/pause_menu.hpp"
#include "player/player.hpp"
#include "player/spray.hpp"
#include "test_dir.hpp"

namespace {
class SceneDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SetHeadless({true, ""});
        ResetAllGameState();
    }
};

TEST_F(SceneDispatchTest, ScenesThatLoadAndMoveOnWriteTheNextSceneInTheSameFrame) {
    struct Case {
        int from, to;
    };
    const Case cases[] = {
        {SceneLoadTalk1, SceneTalk1}, {SceneLoadTalk2, SceneTalk2}, {SceneLoadTalk3, SceneTalk3},
        {SceneLoadTalk4, SceneTalk4}, {SceneStageStart, SceneStagePlay},
        {SceneAreaRestart, SceneStagePlay}, {SceneBossStart, SceneBossFight},
    };
    for (const Case& c : cases) {
        ResetAllGameState();
        SceneId = c.from;
        DispatchScene();
        EXPECT_EQ(SceneId, c.to) << "from scene " << c.from;
    }
}

TEST_F(SceneDispatchTest, SceneWithoutHandlerRunsOnlyTheTail) {
    for (int scene : {2, 3, 5, 7, 10, 11, 18, 23, 26, 27, 29, 31, 34, 38, 43}) {
        ResetAllGameState();
        SceneId = scene;
        SceneFrame = 7;
        RequestSound(5, 3);
        DispatchScene();
        EXPECT_EQ(SceneId, scene);
        EXPECT_EQ(SceneFrame, 7);
        EXPECT_EQ(SoundRequest[5].SoundRequested, 0) << "requests are cleared at the top of every frame";
        EXPECT_EQ(SoundRequest[5].SoundPlayMode, 3) << "the play mode is kept";
    }
}

TEST_F(SceneDispatchTest, BootSetsTheDefaultButtonsAndGoesToTheNewGameReset) {
    DispatchScene();
    EXPECT_EQ(SceneId, SceneResetGame);
    const std::array<int32_t, kPadActionCount> defaults{0, 1, 2, 3, 4, 6, 5, 10, 7};
    EXPECT_EQ(PadButtonConfig, defaults);
}

TEST_F(SceneDispatchTest, NewGameStartsAtStageOneWithThreeLivesAfterAnyGame) {
    // The state a game over leaves behind.
    StageIndex = 4;
    AreaIndex = 1;
    SceneFrame = 321;
    ElapsedSeconds = 99;
    TimeLeft = 3;
    Camera = {500, 200};
    Player.lives = 0;
    MusicState = MusicBossLoaded;
    Brightness = 120;
    FadeFrame = 33;
    SceneId = SceneResetGame;
    DispatchScene();
    EXPECT_EQ(SceneId, SceneOpening);
    EXPECT_EQ(StageIndex, 0);
    EXPECT_EQ(AreaIndex, 0);
    EXPECT_EQ(SceneFrame, 0);
    EXPECT_EQ(ElapsedSeconds, 0);
    EXPECT_EQ(TimeLeft, 0);
    EXPECT_EQ(Camera.x, 0);
    EXPECT_EQ(Player.lives, 3);
    // The reset sets the music to 0; the tail of the same frame already sees scene 4
    // and loads the title piece.
    EXPECT_EQ(MusicState, MusicTitleLoaded);
    EXPECT_EQ(MusicLoopMs[LoopStageB], 14400);
    EXPECT_EQ(Brightness, 120) << "brightness is not part of the stage state";
    EXPECT_EQ(FadeFrame, 33) << "the fade counter is not part of the stage state";
}

TEST_F(SceneDispatchTest, ExitSceneEndsTheProcessWithCodeZeroAfterSixtyFrames) {
    SceneId = SceneExit;
    SceneFrame = 0;
    for (int frame = 1; frame < 60; ++frame) {
        DispatchScene();
        ASSERT_EQ(SceneFrame, frame);
    }
    // The death test's child has only the thread that forked it: what the kit's
    // worker threads held at that moment (a picture half decoded, its open file)
    // would have no owner there and read as a leak at its exit. The workers
    // finish their jobs and end first (the next load starts them again).
    kit::detail::StopBackgroundWork();
    EXPECT_EXIT(
        {
            __lsan_disable();
            DispatchScene();
        },
        ::testing::ExitedWithCode(0), "");
}

// The spray's looped hiss and its particles end with the play: the goal, the
// boss's defeat and the pause menu's ways out stop a spray still held; opening
// the pause menu does not.
TEST_F(SceneDispatchTest, PlayThatStopsStopsTheSprayAndItsHiss) {
    struct Case {
        const char* what;
        int32_t scene, sceneFrame, pauseCursor, to;
        bool sprayStops;
    };
    const Case cases[] = {
        {"goal", SceneStagePlay, 300, 0, SceneClearTime, true},
        {"boss beaten", SceneBossBeaten, 379, 0, SceneLoadTalk3, true},
        {"stage pause, back to the title", ScenePausedStage, 0, 1, SceneResetGame, true},
        {"stage pause, quit", ScenePausedStage, 0, 2, SceneExit, true},
        {"boss pause, back to the title", ScenePausedBoss, 0, 1, SceneResetGame, true},
        {"boss pause, quit", ScenePausedBoss, 0, 2, SceneExit, true},
        {"pause opened", SceneStagePlay, 300, 0, ScenePausedStage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllGameState();
        kit::SetDataDirectory(TestDir().string());
        kit::SetSaveDirectory(TestDir().string());
        SetDefaultPadButtons();
        const std::string hiss = std::string(FROSTLINE_BUILD_DIR) + "/dat/se/c_at.wav";
        SoundEffectHandles[kSpraySoundSlot] = kit::LoadSound(hiss.c_str());
        ASSERT_NE(SoundEffectHandles[kSpraySoundSlot], -1);
        kit::PlaySound(SoundEffectHandles[kSpraySoundSlot], kit::PlayLoop);
        sprayActive = 1;
        sprayDuration = 300;
        // Attack held (the spray goes on), and pressed for the pause menus' choice.
        PadHold[4] = c.scene == ScenePausedStage || c.scene == ScenePausedBoss ? 1 : 5;
        if (c.to == ScenePausedStage) PadHold[10] = 1;
        // The heroine stands on the goal, far from the end of the intro.
        GoalPosition = {Player.x, c.to == SceneClearTime ? Player.y : Player.y + 1000};
        SceneId = c.scene;
        SceneFrame = c.sceneFrame;
        PauseCursorStage = PauseCursorBoss = c.pauseCursor;
        DispatchScene();
        EXPECT_EQ(SceneId, c.to);
        EXPECT_EQ(sprayActive, c.sprayStops ? 0 : 1);
        EXPECT_EQ(kit::IsSoundPlaying(SoundEffectHandles[kSpraySoundSlot]), c.sprayStops ? 0 : 1);
        kit::DeleteHandle(SoundEffectHandles[kSpraySoundSlot]);
    }
}
}  // namespace
