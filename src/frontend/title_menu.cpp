/*
 * Runs the opening picture and the title menu, each paced by FadeFrame and shown through
 * Brightness. RunTitleMenu draws, moves the cursor and then steps the phase: fade in, wait for
 * attack, fade out. The chosen item takes effect only when the fade-out ends, by setting SceneId.
 * FadeFrame and Brightness are shared with other scenes, so each exit from here leaves them at set
 * values for what follows or, in the opening, restarts the count alone.
 */
#include "frontend/title_menu.hpp"

#include "audio/sound_request.hpp"
#include "core/fonts.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "effects/effects.hpp"
#include "frontend/key_hints.hpp"
#include "frontend/language.hpp"
#include "frontend/menu_input.hpp"
#include "frontend/menu_text.hpp"
#include "frontend/stage_select_state.hpp"

int32_t TitlePhase = TitleFadeIn;
int32_t TitleCursor = 0;
TitleImageSet TitleImages{-1, -1, {-1, -1, -1, -1}};

namespace {
constexpr int kCursorSound = 5;
constexpr int kDecideSound = 6;
constexpr int kSnowEffectKind = 6;
constexpr int kItemCentreX = 530;
constexpr std::array<int, kTitleItems> kItemY{250, 310, 370, 430};
constexpr int32_t kFadeScreenLength = 500;
constexpr int32_t kTitleFadeFrames = 64;
// The key hints: under the menu's panel, above the credit line.
constexpr int kHintY = 535;

void DrawTitleMenu(int flicker) {
    kit::SetDrawTint(Brightness, Brightness, Brightness);
    kit::DrawImage(0, 0, TitleImages.background, true);
    // One spawn in every ten frames, counted by SceneFrame, which RunTitleMenu advances after
    // drawing.
    if (SceneFrame % 10 == 0) SpawnTitleSnow();
    DrawEffectsOfKind(kSnowEffectKind);
    kit::SetBlendMode(kit::BlendAdd, 230 + flicker);
    // A cursor outside 0..3 would index past kItemY, so the bar then falls back to the first item;
    // ActOnTitleCursor reports such a cursor instead.
    const int32_t barRow = TitleCursor >= 0 && TitleCursor < kTitleItems ? TitleCursor : 0;
    kit::DrawImage(0, kItemY[static_cast<size_t>(barRow)] - 10, TitleImages.bar, true);
    kit::SetBlendMode(kit::BlendNone, 0);
    for (size_t i = 0; i < TitleImages.items.size(); ++i) {
        int width = 0, height = 0;
        kit::GetImageSize(TitleImages.items[i], &width, &height);
        // Items are centred by their own width: one 200 pixels wide starts at 530 - 100 = 430.
        kit::DrawImage(kItemCentreX - width / 2, kItemY[i], TitleImages.items[i], true);
    }
    DrawKeyHints(kMenuHints, kItemCentreX, kHintY);
}

// The chosen item, at the end of the fade-out.
void ActOnTitleCursor() {
    switch (TitleCursor) {
    case 0:
        // A story game must not inherit the 1 of a stage played from the stage select.
        StageSelectPlay = 0;
        SceneId = SceneLoadTalk1;
        break;
    case 1:
        SceneId = SceneOptions;
        break;
    case 2:
        SceneId = SceneStageSelect;
        break;
    case 3:
        // RunTitleMenu still adds 1 after this, so the exit scene finds SceneFrame at 1.
        SceneFrame = 0;
        SceneId = SceneExit;
        break;
    default:
        kit::DebugPrint("%s", CurrentMenuTexts().unknownMenu);
        break;
    }
}

// FadeFrame counts the frames of the current phase, and each change of phase sets it back to 1. A
// fade-in entered at 1 adds 4 on 63 frames, 252 in all; the frame that finds 64 sets exactly 255
// and starts the waiting phase.
void StepTitlePhase() {
    const int32_t f = FadeFrame;
    switch (TitlePhase) {
    case TitleFadeIn:
        if (f < kTitleFadeFrames) {
            Brightness += 4;
            ++FadeFrame;
        } else {
            TitlePhase = TitleWaiting;
            Brightness = 255;
            FadeFrame = 1;
        }
        break;
    case TitleWaiting:
        // Attack wins over a language switch in the same frame, and neither is looked at during
        // the fades.
        if (ActionPressed(ActionAttack)) {
            TitlePhase = TitleFadeOut;
            RequestSound(kDecideSound);
            FadeFrame = 1;
        } else {
            // Left or Right switches the language of the game's words.
            if (ActionPressed(ActionLeft) || ActionPressed(ActionRight)) {
                SwitchLanguage();
                RequestSound(kCursorSound);
            }
            ++FadeFrame;
        }
        break;
    default:
        if (f < kTitleFadeFrames) {
            // A count starting at 0 passes one frame undimmed, so a start at 0 or 1 gives 63 steps
            // of 4 and brings 255 down to 3, not below zero.
            if (f > 0) Brightness -= 4;
            ++FadeFrame;
        } else {
            // The cursor is read here, not when attack was pressed, and RunTitleMenu calls
            // MoveMenuCursor in every phase; the item acted on is the one highlighted at this
            // moment.
            ActOnTitleCursor();
            Brightness = 255;
            TitlePhase = TitleFadeIn;
            FadeFrame = 1;
        }
        break;
    }
}
}  // namespace

void LoadTitleImages() {
    TitleImages.background = kit::LoadImage("dat/img/title/t01.dat");
    TitleImages.bar = kit::LoadImage("dat/img/title/t02.dat");
    TitleImages.items = {kit::LoadImage("dat/img/title/t03.dat"), kit::LoadImage("dat/img/title/t04.dat"),
                         kit::LoadImage("dat/img/title/t05.dat"), kit::LoadImage("dat/img/title/t06.dat")};
}

// FadeFrame must be 0 on the first frame, which sets black whatever Brightness was before. Frames
// 1 to 127 add 2 each and reach 254, frames 128 to 277 hold 255, and the fade-out starts at 278.
void FadeScreen(int32_t nextScene) {
    const int32_t f = FadeFrame;
    if (f == 0) {
        Brightness = 0;
    } else if (f < 128) {
        Brightness += 2;
    } else if (f < 278) {
        Brightness = 255;
    } else if (f < 406) {
        Brightness -= 2;
    }
    FadeFrame = f + 1;
    // FadeFrame already holds f + 1 here, so the limit is met at f = 499, the 500th frame.
    // Returning it to 0 lets another picture start its curve from black.
    if (ActionPressed(ActionAttack) || FadeFrame >= kFadeScreenLength) {
        SceneId = nextScene;
        FadeFrame = 0;
    }
}

void ShowOpening() {
    // Called before drawing, so the first frame is tinted with the new black and not with the
    // brightness of the scene before.
    FadeScreen(SceneTitle);
    kit::SetDrawTint(Brightness, Brightness, Brightness);
    kit::DrawImage(0, 0, FrontPictures.opening, false);
}

void RunTitleMenu() {
    const int flicker = kit::RandomInt(10);
    DrawTitleMenu(flicker);
    if (MoveMenuCursor(TitleCursor, kTitleItems - 1)) RequestSound(kCursorSound);
    StepTitlePhase();
    ++SceneFrame;
}

void ResetTitleMenuState() {
    TitlePhase = TitleFadeIn;
    TitleCursor = 0;
    TitleImages = {-1, -1, {-1, -1, -1, -1}};
}
