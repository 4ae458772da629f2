/*
 * Moves the game between play and its paused scenes and runs the pause menu. HandlePause looks at
 * SceneId: in play it waits for a reason to pause, captures the screen and changes scene; when
 * paused it runs the menu, whose chosen row sets the next scene. Stage and boss fight share all of
 * this but keep separate cursors and return to their own play scene.
 */
#include "frontend/pause_menu.hpp"

#include <algorithm>
#include <array>

#include "audio/music.hpp"
#include "core/fonts.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "frontend/key_hints.hpp"
#include "frontend/menu_input.hpp"
#include "frontend/menu_text.hpp"
#include "frontend/outlined_text.hpp"
#include "world/player_record.hpp"

int32_t PauseCursorStage = 0;
int32_t PauseCursorBoss = 0;
kit::ImageHandle PauseCapture = -1;

namespace {
constexpr int kMaxMenuItems = 52;
// The key hints, under the three items.
constexpr int kHintY = 352;
constexpr KeyHint kPauseHints[] = {{HintUpDown, &HintTexts::move}, {HintAttack, &HintTexts::decide}, {HintStart, &HintTexts::resume}};

void CaptureFrame() {
    // One offscreen image is made at the first pause and used again for later ones; -1 means not
    // made yet.
    if (PauseCapture == -1) PauseCapture = kit::MakeOffscreenImage(800, 600);
    kit::CaptureScreen(0, 0, 800, 600, PauseCapture);
}

void RunPause(int32_t& cursor, int32_t playScene) {
    const MenuTexts& texts = CurrentMenuTexts();
    // The empty last entry ends the list for RunMenu, which is given no count.
    const std::array<const char*, kPauseItems + 1> items{texts.pauseBackToGame, texts.pauseBackToTitle,
                                                         texts.pauseQuit, ""};
    // RunMenu may move the cursor, so attack below confirms the row just highlighted.
    RunMenu(items.data(), cursor);
    DrawKeyHints(kPauseHints, 400, kHintY);
    if (!ActionPressed(ActionAttack)) return;
    switch (cursor) {
    case 0:
        SceneId = playScene;
        break;
    case 1:
        MusicState = MusicIdle;
        SceneId = SceneResetGame;
        break;
    case 2:
        SceneFrame = 0;
        SceneId = SceneExit;
        break;
    default:
        kit::DebugPrint("%s", CurrentMenuTexts().unknownMenu);
        break;
    }
    // Reached after any confirmed row, so the next pause opens on the first one.
    cursor = 0;
}

// The start action, or the window losing the focus or the pad in use
// being unplugged: play must not go on while the player is away.
bool PauseAsked() { return ActionPressed(ActionStart) || kit::PlayInterrupted(); }
}  // namespace

void HandlePause() {
    switch (SceneId) {
    case SceneStagePlay:
        if (PauseAsked()) {
            // The menu first runs on a later call, so the capture is taken before this pause has
            // drawn its menu.
            CaptureFrame();
            SceneId = ScenePausedStage;
        }
        break;
    case ScenePausedStage:
        RunStagePause();
        if (ActionPressed(ActionStart)) SceneId = SceneStagePlay;
        break;
    case SceneBossFight:
        // A dead player cannot pause the boss fight, not even by the window losing focus.
        if (Player.state != PlayerDead && PauseAsked()) {
            CaptureFrame();
            SceneId = ScenePausedBoss;
        }
        break;
    case ScenePausedBoss:
        RunBossPause();
        if (ActionPressed(ActionStart)) SceneId = SceneBossFight;
        break;
    default:
        break;
    }
}

void DrawPauseCapture() { kit::DrawImage(0, 0, PauseCapture, false); }

void RunMenu(const char* const* items, int32_t& cursor) {
    kit::SetBlendMode(kit::BlendAlpha, 80);
    kit::DrawRect(0, 0, 800, 600, ColourNearBlack, true);
    kit::SetBlendMode(kit::BlendNone, 0);
    const char* heading = CurrentMenuTexts().pauseHeading;
    const int headingWidth = kit::MeasureTextF(heading, FontMedium);
    DrawOutlinedText(400 - headingWidth / 2, 200, ColourWhite, ColourNearBlack, FontMedium, heading);
    int32_t count = 0;
    int widest = 0;
    // Stops at a null or empty entry, or at 52 items, and finds the widest text for the bar on the
    // way.
    while (count < kMaxMenuItems && items[count] != nullptr && items[count][0] != '\0') {
        widest = std::max(widest, kit::MeasureTextF(items[count], FontSmall));
        ++count;
    }
    // An empty list must stop here, as the last row would be -1 and the cursor could leave the
    // list.
    if (count == 0) return;
    MoveMenuCursor(cursor, count - 1);
    const int left = 400 - widest / 2;
    kit::SetBlendMode(kit::BlendAlpha, 100);
    // Rows are 30 high from y 250, so cursor 2 puts the bar at 310..340, above the hints at 352.
    kit::DrawRect(left - 10, 250 + 30 * cursor, left + 10 + widest, 280 + 30 * cursor, ColourRed, true);
    kit::SetBlendMode(kit::BlendNone, 0);
    for (int32_t i = 0; i < count; ++i) {
        const int width = kit::MeasureTextF(items[i], FontSmall);
        DrawOutlinedText(400 - width / 2, 250 + 30 * i, ColourWhite, ColourNearBlack, FontSmall, items[i]);
    }
}

void RunStagePause() { RunPause(PauseCursorStage, SceneStagePlay); }

void RunBossPause() { RunPause(PauseCursorBoss, SceneBossFight); }

void ResetPauseMenuState() {
    PauseCursorStage = 0;
    PauseCursorBoss = 0;
    // The next capture will make a new offscreen image.
    PauseCapture = -1;
}
