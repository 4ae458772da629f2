// The pause menu opens by itself when the window loses the focus or the pad
// in use is unplugged during play. The kit runs in window mode under SDL's
// dummy video driver and is fed real SDL events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>

#include "core/fonts.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "frontend/pause_menu.hpp"
#include "frontend/settings_file.hpp"
#include "game/reset_all.hpp"
#include "platform/kit.hpp"
#include "window_kit.hpp"
#include "world/player_record.hpp"

namespace {

class PauseOnFocusLoss : public WindowKit {
protected:
    void SetUp() override {
        WindowKit::SetUp();
        if (!started_) return;
        // The test window never has the focus; let the pads through anyway.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        Frame();  // whatever the window announced on opening is gone
    }
    // One frame of the loop as far as the pause handling sees it: the
    // messages, the held keys and pad (nothing pressed), then the pause.
    static void Frame() {
        kit::PumpMessages();
        UpdateKeyHold();
        UpdatePadHold();
        HandlePause();
    }
    static void LoseFocus() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
};

}  // namespace

TEST_F(PauseOnFocusLoss, OpensThePauseMenuOnlyWhilePlayMayBePaused) {
    struct Case {
        const char* what;
        int32_t scene;
        int32_t after;
        bool dead;
    };
    const Case cases[] = {
        {"stage play", SceneStagePlay, ScenePausedStage, false},
        {"boss fight", SceneBossFight, ScenePausedBoss, false},
        {"boss fight after the heroine died", SceneBossFight, SceneBossFight, true},
        {"title", SceneTitle, SceneTitle, false},
        {"options", SceneOptions, SceneOptions, false},
        {"already paused in a stage", ScenePausedStage, ScenePausedStage, false},
        {"already paused in a boss fight", ScenePausedBoss, ScenePausedBoss, false},
    };
    for (const Case& c : cases) {
        ResetAllGameState();
        SetDefaultSettings();
        CreateFontsAndColours();
        SceneId = c.scene;
        if (c.dead) Player.state = PlayerDead;
        LoseFocus();
        Frame();
        EXPECT_EQ(SceneId, c.after) << c.what;
        if (c.after != c.scene) {
            EXPECT_NE(PauseCapture, -1) << c.what;
        }
    }
}

TEST_F(PauseOnFocusLoss, TheSignalLastsOneFrame) {
    ResetAllGameState();
    LoseFocus();
    kit::PumpMessages();
    EXPECT_TRUE(kit::PlayInterrupted());
    SceneId = SceneStagePlay;
    Frame();
    EXPECT_FALSE(kit::PlayInterrupted());
    EXPECT_EQ(SceneId, SceneStagePlay);
}

TEST_F(PauseOnFocusLoss, UnpluggingPadOnePausesUnpluggingAnotherPadDoesNot) {
    ResetAllGameState();
    const int first = AttachVirtualPad("test pad");
    ASSERT_GE(first, 0) << SDL_GetError();
    const SDL_JoystickID firstId = SDL_JoystickGetDeviceInstanceID(first);
    const int second = AttachVirtualPad("test pad");
    ASSERT_GE(second, 0) << SDL_GetError();
    const SDL_JoystickID secondId = SDL_JoystickGetDeviceInstanceID(second);
    Frame();
    ASSERT_EQ(kit::GetPadCount(), 2);

    // The device index of a virtual pad is found again by its instance id,
    // as detaching one renumbers the others.
    auto detach = [](SDL_JoystickID id) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) return SDL_JoystickDetachVirtual(i);
        }
        return -1;
    };
    SceneId = SceneStagePlay;
    ASSERT_EQ(detach(secondId), 0) << SDL_GetError();
    Frame();
    EXPECT_EQ(kit::GetPadCount(), 1);
    EXPECT_EQ(SceneId, SceneStagePlay) << "pad 2 is not in use";

    ASSERT_EQ(detach(firstId), 0) << SDL_GetError();
    Frame();
    EXPECT_EQ(kit::GetPadCount(), 0);
    EXPECT_EQ(SceneId, ScenePausedStage) << "pad 1 is the pad in use";
}
