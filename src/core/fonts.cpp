/*
 * Holds the text fonts, colours and front-end pictures as globals, which stay at -1 or 0 until the
 * two loading functions fill them. The fade keeps its progress in the shared FadeFrame and
 * Brightness, so it advances one step per call.
 */
#include "core/fonts.hpp"

#include "core/game_state.hpp"

kit::FontHandle FontSmall = -1;
kit::FontHandle FontMedium = -1;
kit::Colour ColourWhite = 0;
kit::Colour ColourRed = 0;
kit::Colour ColourNearBlack = 0;
FrontPictureSet FrontPictures{-1, -1, -1, -1, -1, -1};

namespace {
constexpr const char* kFontFace = "ＭＳ Ｐゴシック";
constexpr int kFontThickness = 3;
constexpr int kFontType = 3;
constexpr int32_t kFadeFrames = 180;
}  // namespace

void CreateFontsAndColours() {
    FontSmall = kit::CreateFont(kFontFace, 20, kFontThickness, kFontType);
    FontMedium = kit::CreateFont(kFontFace, 25, kFontThickness, kFontType);
    ColourWhite = kit::MakeColour(255, 255, 255);
    ColourRed = kit::MakeColour(255, 0, 0);
    ColourNearBlack = kit::MakeColour(10, 10, 10);
}

void LoadFrontPictures() {
    FrontPictures.opening = kit::LoadImage("dat/img/title/zl00.dat");
    FrontPictures.endingA = kit::LoadImage("dat/img/back/ab7.dat");
    FrontPictures.endingB = kit::LoadImage("dat/img/back/ab8.dat");
    FrontPictures.gameOver = kit::LoadImage("dat/img/back/gameover.png");
    FrontPictures.clearTimeHeading = kit::LoadImage("dat/img/inter_face/cleartime.dat");
    FrontPictures.secondsSign = kit::LoadImage("dat/img/inter_face/f_num/byou.dat");
}

void FadeOutStep() {
    const int32_t f = FadeFrame;
    if (f == 0) {
        Brightness = 255;
    } else if (f < kFadeFrames) {
        // One level per call: frame 1 gives 254 and frame 178 gives 77, so the dimming alone
        // doesn't reach black.
        Brightness -= 1;
    }
    FadeFrame = f + 1;
    // The 180th call, with f at 179, jumps straight to 0 and rewinds the counter, so a further
    // call would flash back to 255.
    if (FadeFrame >= kFadeFrames) {
        FadeFrame = 0;
        Brightness = 0;
    }
    kit::SetDrawTint(Brightness, Brightness, Brightness);
}
