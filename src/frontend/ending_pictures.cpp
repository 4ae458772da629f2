/*
 * Draws the two closing pictures; each call is one frame that also moves the fade on, until the
 * game-reset scene takes over.
 */
#include "frontend/ending_pictures.hpp"

#include "core/fonts.hpp"
#include "core/game_state.hpp"
#include "frontend/title_menu.hpp"

void ShowGameOver() {
    FadeScreen(SceneResetGame);
    kit::SetDrawTint(Brightness, Brightness, Brightness);
    kit::DrawImage(0, 0, FrontPictures.gameOver, false);
}

void ShowEnding() {
    const int32_t f = FadeFrame;
    // Full level for 278 frames, down by 2 in each of the next 128, then unchanged for the last
    // 94.
    if (f < 278) {
        Brightness = 255;
    } else if (f < 406) {
        Brightness -= 2;
    }
    FadeFrame = f + 1;
    if (FadeFrame >= kEndingFrames) {
        SceneId = SceneResetGame;
        FadeFrame = 0;
    }
    kit::SetDrawTint(Brightness, Brightness, Brightness);
    // After stage 5 the game ends with its own picture; after stage 6 with the other.
    kit::DrawImage(0, 0, StageIndex == 6 ? FrontPictures.endingB : FrontPictures.endingA, true);
}
