// Text: Shift-JIS strings drawn with the Japanese font, measuring, and the debug log.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "headless_fixture.hpp"

namespace {

// "日本語テスト" in Shift-JIS.
constexpr const char* kJapanese = "\x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x58\x83\x67";

struct Ink {
    int count = 0;
    int left = 10000, right = -1;
    bool onlyColour = true;  // every lit pixel is a shade of the drawn colour
};

// Lit pixels of the area, for green text on black.
Ink InkIn(int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            kit::Colour c = kit::ReadScreenPixel(x, y);
            if (c == 0) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            if (Red(c) != 0 || Blue(c) != 0) ink.onlyColour = false;
        }
    }
    return ink;
}

}  // namespace

TEST_F(HeadlessKit, ShiftJisTextDrawsInItsColourAndMeasuresItsWidth) {
    auto font = kit::CreateFont("\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e", 24, 6, 0);
    ASSERT_GE(font, 0);
    int width = kit::MeasureTextF(kJapanese, font);
    EXPECT_GT(width, 6 * 12);  // six full-width characters of a 24-pixel font
    EXPECT_LT(width, 6 * 30);

    ASSERT_EQ(kit::DrawTextF(100, 100, kit::MakeColour(0, 255, 0), font, "%s", kJapanese), 0);
    Ink ink = InkIn(90, 90, 400, 140);
    EXPECT_GT(ink.count, 200);
    EXPECT_TRUE(ink.onlyColour);
    EXPECT_GE(ink.left, 100);
    EXPECT_LT(ink.right, 100 + width);
    EXPECT_GT(ink.right - ink.left + 1, width * 8 / 10);  // the measure spans the drawn glyphs
    EXPECT_EQ(kit::ReadScreenPixel(100 + width / 2, 60), 0u);

    // The arguments are formatted into the drawn text.
    kit::ClearDrawTarget();
    kit::DrawTextF(0, 300, kit::MakeColour(0, 255, 0), font, "Stage %d", 12);
    Ink formatted = InkIn(0, 290, 300, 340);
    EXPECT_LT(formatted.right, kit::MeasureTextF("Stage 12", font));
    EXPECT_GT(formatted.right, kit::MeasureTextF("Stage 1", font));
}

TEST_F(HeadlessKit, TextFollowsTheBlendParameter) {
    auto font = kit::CreateFont("", 32, 6, 0);
    kit::DrawTextF(0, 0, kit::MakeColour(255, 255, 255), font, "\x81\xa1");  // a filled square
    int full = 0;
    for (int x = 0; x < 40; ++x) full = std::max(full, Red(kit::ReadScreenPixel(x, 16)));
    kit::ClearDrawTarget();
    kit::SetBlendMode(kit::BlendAlpha, 64);
    kit::DrawTextF(0, 0, kit::MakeColour(255, 255, 255), font, "\x81\xa1");
    kit::SetBlendMode(kit::BlendNone, 0);
    int faded = 0;
    for (int x = 0; x < 40; ++x) faded = std::max(faded, Red(kit::ReadScreenPixel(x, 16)));
    EXPECT_EQ(full, 255);
    EXPECT_NEAR(faded, 64, 2);
}

TEST_F(HeadlessKit, DebugLogIsBoundedAndCollapsesRepeats) {
    kit::ClearDebugLog();
    for (int frame = 0; frame < 1000; ++frame) kit::DebugPrint("pad bit %d is out of range", 16);
    ASSERT_EQ(kit::DebugLogLines().size(), 1u);
    EXPECT_EQ(kit::DebugLogLines()[0], "pad bit 16 is out of range");

    for (int i = 0; i < 100; ++i) kit::DebugPrint("line %d\n", i);
    auto lines = kit::DebugLogLines();
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines.front(), "line 60");
    EXPECT_EQ(lines.back(), "line 99");

    // The log is drawn over the frame at present, top-left.
    kit::PresentFrame();
    int lit = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 60; ++x) lit += kit::ReadScreenPixel(x, y) != 0;
    EXPECT_GT(lit, 10);
    kit::ClearDebugLog();
    EXPECT_TRUE(kit::DebugLogLines().empty());
}

// The kit's text rule: strings are Shift-JIS. A known Japanese string given
// as its Shift-JIS bytes draws exactly the glyphs the font draws for that
// text; its UTF-8 bytes do not (they are not the kit's encoding).
TEST_F(HeadlessKit, ShiftJisStringDrawsTheGlyphsOfItsText) {
    const std::string sjis = "\x88\xea\x8e\x9e\x92\xe2\x8e\x7e";  // "一時停止"
    const std::string utf8 = "一時停止";
    ASSERT_EQ(kit::SjisToUtf8(sjis), utf8);
    constexpr int kSize = 25;
    const kit::FontHandle font = kit::CreateFont("", kSize, 3, 3);
    TTF_Font* reference = TTF_OpenFont("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", kSize);
    ASSERT_NE(reference, nullptr);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(reference, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    ASSERT_NE(glyphs, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(kit::MeasureTextF(sjis.c_str(), font), argb->w);

    // White on black: each drawn pixel is the reference glyph's coverage.
    auto mismatches = [&]() {
        int wrong = 0, inked = 0;
        for (int y = 0; y < argb->h; ++y) {
            for (int x = 0; x < argb->w; ++x) {
                const Uint32 pixel = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
                const int coverage = static_cast<int>(pixel >> 24);
                if (coverage > 0) ++inked;
                if (std::abs(Red(kit::ReadScreenPixel(100 + x, 100 + y)) - coverage) > 2) ++wrong;
            }
        }
        EXPECT_GT(inked, 300);
        return wrong;
    };
    kit::DrawTextF(100, 100, kit::MakeColour(255, 255, 255), font, "%s", sjis.c_str());
    EXPECT_EQ(mismatches(), 0);
    kit::ClearDrawTarget();
    kit::DrawTextF(100, 100, kit::MakeColour(255, 255, 255), font, "%s", utf8.c_str());
    EXPECT_GT(mismatches(), 300);

    SDL_FreeSurface(argb);
    SDL_FreeSurface(glyphs);
    TTF_CloseFont(reference);
}

// The debug log keeps the Shift-JIS line as given; its copy on standard
// error is UTF-8 for the terminal.
TEST_F(HeadlessKit, DebugLogKeepsShiftJisAndPrintsUtf8) {
    kit::ClearDebugLog();
    const std::string sjis = "\x88\xea\x8e\x9e\x92\xe2\x8e\x7e";  // "一時停止"
    ::testing::internal::CaptureStderr();
    kit::DebugPrint("%s %d\n", sjis.c_str(), 3);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(kit::DebugLogLines().back(), sjis + " 3");
    EXPECT_EQ(printed, "一時停止 3\n");
}
