// Pixels of the headless software renderer: colour key, blending, tint,
// mirroring, rotation, filtering, cutting, capture and off-screen drawing.
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include "headless_fixture.hpp"

namespace {

// Pictures are written as 0xAARRGGBB, while ReadScreenPixel results are compared as 0xRRGGBB, so
// this colour appears below as 0xEA7A62, or 234, 122, 98. It is the transparent colour in effect
// until a test sets another.
constexpr std::uint32_t kKey = 0xFFEA7A62;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;

// Compares channel by channel, because blending 8-bit values can round either way. The checks are
// EXPECT, so one failure still lets the other channels report.
void ExpectNear(kit::Colour got, int r, int g, int b, int tolerance, const char* what) {
    EXPECT_LE(std::abs(Red(got) - r), tolerance) << what << std::hex << " got " << got;
    EXPECT_LE(std::abs(Green(got) - g), tolerance) << what << std::hex << " got " << got;
    EXPECT_LE(std::abs(Blue(got) - b), tolerance) << what << std::hex << " got " << got;
}

}  // namespace

TEST_F(HeadlessKit, ColourKeyAndAlphaApplyOnlyToTransparentDraws) {
    // Columns: key colour, half-transparent red, opaque red.
    auto pic = MakePicture(Path("key.png"), 3, 1, [](int x, int) {
        return x == 0 ? kKey : x == 1 ? 0x80FF0000u : kRed;
    });
    ASSERT_GE(pic, 0);
    // The fill covers the whole 800 x 600 screen, so a pixel that is skipped reads back as pure
    // blue rather than as untouched black.
    kit::DrawRect(0, 0, 800, 600, kit::MakeColour(0, 0, 255), true);
    kit::DrawImage(10, 10, pic, true);
    kit::DrawImage(10, 20, pic, false);
    EXPECT_EQ(kit::ReadScreenPixel(10, 10), 0x0000FFu);  // key shows the background
    // Alpha 0x80 is 128 of 255: red gives 255 * 128 / 255 = 128 and the blue behind keeps 255 *
    // 127 / 255 = 127.
    ExpectNear(kit::ReadScreenPixel(11, 10), 128, 0, 127, 2, "alpha blended over blue");
    EXPECT_EQ(kit::ReadScreenPixel(12, 10), 0xFF0000u);
    EXPECT_EQ(kit::ReadScreenPixel(10, 20), 0xEA7A62u);  // every pixel opaque
    // With transparency off the 0x80 alpha is ignored too, so the stored red arrives at full
    // strength instead of 128.
    EXPECT_EQ(kit::ReadScreenPixel(11, 20), 0xFF0000u);

    // The key applies to pictures loaded after it is set, with the key of that moment.
    kit::SetTransparentColour(0, 255, 0);
    // Green is now the key, so the roles swap: the former key colour is drawn solid and the green
    // pixel lets the blue fill through.
    auto later = MakePicture(Path("later.png"), 2, 1, [](int x, int) { return x == 0 ? kKey : kGreen; });
    kit::DrawImage(10, 30, later, true);
    EXPECT_EQ(kit::ReadScreenPixel(10, 30), 0xEA7A62u);
    EXPECT_EQ(kit::ReadScreenPixel(11, 30), 0x0000FFu);
}

TEST_F(HeadlessKit, BlendModesParametersAndTint) {
    struct Case {
        const char* name;
        kit::Colour background;
        std::uint32_t picture;
        int mode, param;
        int tintR, tintG, tintB;
        int r, g, b;
    };
    // The parameter weighs the picture out of 255. "alpha 128" turns red 200 into 200 * 128 / 255
    // = 100, and leaves 200 * 127 / 255 = 100 of the blue background. "additive 128" keeps the
    // whole background, so red is 100 + 50 = 150. Tint scales the picture before that weighting:
    // white tinted 0, 255, 255 at 128 over black gives 0, 128, 128.
    const Case cases[] = {
        {"none ignores the parameter", 0x0000FF, 0xFFC86432, kit::BlendNone, 10, 255, 255, 255, 200, 100, 50},
        {"alpha 128", 0x0000C8, 0xFFC86400, kit::BlendAlpha, 128, 255, 255, 255, 100, 50, 100},
        {"alpha 0 leaves the background", 0x204060, 0xFFFFFFFF, kit::BlendAlpha, 0, 255, 255, 255, 32, 64, 96},
        {"additive 128", 0x640032, 0xFF64C864, kit::BlendAdd, 128, 255, 255, 255, 150, 100, 100},
        {"additive saturates", 0xC80000, 0xFF640000, kit::BlendAdd, 255, 255, 255, 255, 255, 0, 0},
        {"tint multiplies", 0x000000, 0xFFFFFFFF, kit::BlendNone, 255, 255, 128, 0, 255, 128, 0},
        {"tint and alpha", 0x000000, 0xFFFFFFFF, kit::BlendAlpha, 128, 0, 255, 255, 0, 128, 128},
    };
    // Serves as both the row on screen and the number in the file name. Steps of 10 keep the
    // 4-pixel-high cases from overlapping.
    int y = 0;
    for (const Case& c : cases) {
        auto pic = MakePicture(Path("blend" + std::to_string(y) + ".png"), 4, 4,
                               [&](int, int) { return c.picture; });
        kit::DrawRect(0, y, 20, y + 4, c.background, true);
        kit::SetBlendMode(c.mode, c.param);
        kit::SetDrawTint(c.tintR, c.tintG, c.tintB);
        kit::DrawImage(0, y, pic, true);
        // Mode and tint persist between draws, and rectangles follow the blend mode too, so
        // without this reset the next case's background would itself be blended.
        kit::SetBlendMode(kit::BlendNone, 0);
        kit::SetDrawTint(255, 255, 255);
        ExpectNear(kit::ReadScreenPixel(1, y + 1), c.r, c.g, c.b, 2, c.name);
        y += 10;
    }
}

TEST_F(HeadlessKit, RectanglesFollowBlendModeAndExcludeRightAndBottomEdges) {
    kit::DrawRect(10, 10, 20, 20, kit::MakeColour(200, 0, 0), true);
    kit::SetBlendMode(kit::BlendAlpha, 128);
    // Overlaps the red square only for x 15 to 19, so x = 17 mixes half green with half red while
    // x = 25 mixes it with black.
    kit::DrawRect(15, 10, 30, 20, kit::MakeColour(0, 200, 0), true);
    kit::SetBlendMode(kit::BlendAdd, 255);
    // Adding at 255 over black gives the colour unchanged, blue 100 = 0x64. The last argument asks
    // for the outline only.
    kit::DrawRect(10, 30, 20, 40, kit::MakeColour(0, 0, 100), false);
    kit::SetBlendMode(kit::BlendNone, 0);
    EXPECT_EQ(kit::ReadScreenPixel(12, 12), 0xC80000u);
    ExpectNear(kit::ReadScreenPixel(17, 12), 100, 100, 0, 2, "half green over red");
    ExpectNear(kit::ReadScreenPixel(25, 12), 0, 100, 0, 2, "half green over black");
    // x = 30 and, in the next check, y = 20 are the coordinates passed as right and bottom edges;
    // the last pixels filled are one less. The outline's far corner is likewise (19, 39), not (20,
    // 40).
    EXPECT_EQ(kit::ReadScreenPixel(30, 12), 0x000000u);
    EXPECT_EQ(kit::ReadScreenPixel(12, 20), 0x000000u);
    EXPECT_EQ(kit::ReadScreenPixel(10, 30), 0x000064u);  // outline
    EXPECT_EQ(kit::ReadScreenPixel(19, 39), 0x000064u);
    EXPECT_EQ(kit::ReadScreenPixel(15, 35), 0x000000u);  // hollow inside
}

TEST_F(HeadlessKit, RotationIsClockwiseAboutTheCentreAndMirrorFlipsHorizontally) {
    // 20 x 4: left half red, right half green.
    auto pic = MakePicture(Path("bar.png"), 20, 4, [](int x, int) { return x < 10 ? kRed : kGreen; });
    // Centred on (100, 100), the 20 x 4 bar covers x 90 to 109 and y 98 to 101. The checks sit
    // just inside each end and just outside the left and lower sides.
    kit::DrawImageRotatedF(100, 100, 1.0, 0.0, pic, true);
    EXPECT_EQ(kit::ReadScreenPixel(91, 99), 0xFF0000u);
    EXPECT_EQ(kit::ReadScreenPixel(108, 100), 0x00FF00u);
    EXPECT_EQ(kit::ReadScreenPixel(89, 100), 0x000000u);
    EXPECT_EQ(kit::ReadScreenPixel(100, 103), 0x000000u);

    kit::DrawImageRotatedF(200, 100, 1.0, 0.0, pic, true, true);
    EXPECT_EQ(kit::ReadScreenPixel(191, 99), 0x00FF00u);
    EXPECT_EQ(kit::ReadScreenPixel(208, 100), 0xFF0000u);

    // A quarter turn clockwise puts the left end on top.
    kit::DrawImageRotatedF(300, 100, 1.0, M_PI / 2, pic, true);
    // The turned bar covers x 298 to 301 and y 90 to 109. Left unturned it would span x 290 to
    // 309, so the black checks at 292 and 307 would fail.
    EXPECT_EQ(kit::ReadScreenPixel(300, 92), 0xFF0000u);
    EXPECT_EQ(kit::ReadScreenPixel(300, 107), 0x00FF00u);
    EXPECT_EQ(kit::ReadScreenPixel(292, 100), 0x000000u);
    EXPECT_EQ(kit::ReadScreenPixel(307, 100), 0x000000u);

    // Scale grows about the centre: 40 x 8.
    kit::DrawImageRotated(400, 100, 2.0, 0.0, pic, true);
    // The doubled bar covers x 380 to 419 and y 96 to 103.
    EXPECT_EQ(kit::ReadScreenPixel(381, 97), 0xFF0000u);
    EXPECT_EQ(kit::ReadScreenPixel(418, 103), 0x00FF00u);
    EXPECT_EQ(kit::ReadScreenPixel(379, 100), 0x000000u);
    EXPECT_EQ(kit::ReadScreenPixel(400, 105), 0x000000u);
}

TEST_F(HeadlessKit, BilinearFilterBlendsNeighboursOnlyWhenOn) {
    auto pic = MakePicture(Path("pair.png"), 2, 1, [](int x, int) { return x == 0 ? 0xFF000000u : 0xFFFFFFFFu; });
    // Counts greys along one row of the enlarged picture. Two texels at scale 20 span x 80 to 119
    // with the seam at 100; the limits 20 and 235 leave out nearly black and nearly white pixels.
    auto intermediateCount = [](int y) {
        int count = 0;
        for (int x = 80; x < 120; ++x) {
            int r = Red(kit::ReadScreenPixel(x, y));
            if (r > 20 && r < 235) ++count;
        }
        return count;
    };
    kit::SetBilinearFilter(false);
    kit::DrawImageRotatedF(100, 100, 20.0, 0.0, pic, false);
    EXPECT_EQ(intermediateCount(100), 0);
    EXPECT_EQ(Red(kit::ReadScreenPixel(95, 100)), 0);
    EXPECT_EQ(Red(kit::ReadScreenPixel(105, 100)), 255);
    kit::SetBilinearFilter(true);
    kit::DrawImageRotatedF(100, 200, 20.0, 0.0, pic, false);
    kit::SetBilinearFilter(false);
    // Interpolation spreads the black-to-white step over many pixels, whereas without the filter
    // each texel is a solid 20-pixel block.
    EXPECT_GT(intermediateCount(200), 4);
}

TEST_F(HeadlessKit, GridCellsQuadsAndPartsShowTheirOwnPixels) {
    // 3 x 2 cells of 4 x 4, cell k filled with red level 40 * (k + 1).
    WritePicture(Path("grid.dat"), 12, 8, [](int x, int y) {
        // Cells count along rows first: x = 5, y = 6 gives 1 * 3 + 1 = 4, which is red 200. The
        // highest level, 240, still fits in a byte.
        int cell = (y / 4) * 3 + x / 4;
        return 0xFF000000u | (static_cast<std::uint32_t>(40 * (cell + 1)) << 16);
    });
    kit::ImageHandle cells[6];
    ASSERT_EQ(kit::LoadImageGrid(Path("grid.dat").c_str(), 6, 3, 2, 4, 4, cells), 0);
    for (int k = 0; k < 6; ++k) {
        int w = 0, h = 0;
        ASSERT_EQ(kit::GetImageSize(cells[k], &w, &h), 0);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 4);
        kit::DrawImage(10 * k, 0, cells[k], false);
        EXPECT_EQ(Red(kit::ReadScreenPixel(10 * k + 3, 3)), 40 * (k + 1)) << "cell " << k;
        // One pixel past the cell must stay black; a draw that ran on into the sheet would show
        // the neighbouring cell's red.
        EXPECT_EQ(kit::ReadScreenPixel(10 * k + 4, 3), 0u) << "cell " << k;
    }
    // The quad maps only the cell, stretched over the corners.
    kit::DrawImageQuadF(100, 100, 140, 100, 140, 120, 100, 120, cells[4], false);
    EXPECT_EQ(Red(kit::ReadScreenPixel(101, 101)), 200);
    EXPECT_EQ(Red(kit::ReadScreenPixel(138, 118)), 200);
    EXPECT_EQ(kit::ReadScreenPixel(141, 110), 0u);
    // A part of a cell is clipped to that cell.
    kit::DrawImagePart(200, 200, 2, 2, 4, 4, cells[1], false);
    EXPECT_EQ(Red(kit::ReadScreenPixel(201, 201)), 80);
    EXPECT_EQ(kit::ReadScreenPixel(202, 201), 0u);
    EXPECT_EQ(kit::ReadScreenPixel(199, 199), 0u);
}

TEST_F(HeadlessKit, ScreenCaptureAndOffscreenImages) {
    kit::DrawRect(10, 10, 20, 20, kit::MakeColour(255, 0, 0), true);
    // Blue in the lower right quarter makes the capture's orientation and offset visible.
    kit::DrawRect(15, 15, 20, 20, kit::MakeColour(0, 0, 255), true);
    auto captured = kit::MakeOffscreenImage(10, 10);
    ASSERT_GE(captured, 0);
    ASSERT_EQ(kit::CaptureScreen(10, 10, 20, 20, captured), 0);
    // Clearing the screen first means that what is read at (100, 100) can only come from the
    // captured copy.
    kit::ClearDrawTarget();
    kit::DrawImage(100, 100, captured, false);
    EXPECT_EQ(kit::ReadScreenPixel(100, 100), 0xFF0000u);
    EXPECT_EQ(kit::ReadScreenPixel(109, 109), 0x0000FFu);
    EXPECT_EQ(kit::ReadScreenPixel(110, 110), 0x000000u);

    auto canvas = kit::MakeOffscreenImage(16, 16);
    // Drawing goes to the canvas, in its own coordinates, until the back buffer is made the target
    // again.
    ASSERT_EQ(kit::SetDrawTarget(canvas), 0);
    kit::DrawRect(0, 0, 8, 8, kit::MakeColour(0, 255, 0), true);
    ASSERT_EQ(kit::SetDrawTarget(kit::kBackBuffer), 0);
    EXPECT_EQ(kit::ReadScreenPixel(201, 201), 0u);  // drawn off screen only
    kit::DrawImage(200, 200, canvas, false);
    EXPECT_EQ(kit::ReadScreenPixel(201, 201), 0x00FF00u);
    EXPECT_EQ(kit::ReadScreenPixel(210, 210), 0x000000u);  // starts opaque black

    ASSERT_EQ(kit::SaveScreenPng(Path("shot.png").c_str()), 0);
    SDL_Surface* loaded = IMG_Load(Path("shot.png").c_str());
    ASSERT_NE(loaded, nullptr);
    // One known 32-bit layout lets the lambda below read each pixel as a single integer, whatever
    // format the PNG loaded as.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 800);
    EXPECT_EQ(shot->h, 600);
    auto pixel = [shot](int x, int y) {
        // The pitch is in bytes and may include padding, so the row offset is added before the
        // cast to 32-bit pixels. The mask drops alpha.
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch)[x] & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel(201, 201), 0x00FF00u);
    EXPECT_EQ(pixel(100, 100), 0xFF0000u);
    SDL_FreeSurface(shot);
}

TEST_F(HeadlessKit, CaptureIntoALoadedPictureKeepsItsOtherPixelsAndItsKey) {
    // Never drawn before the capture: the capture starts from the pixels loaded.
    auto pic = MakePicture(Path("cap.png"), 4, 1, [](int x, int) { return x == 0 ? kKey : kRed; });
    ASSERT_GE(pic, 0);
    kit::DrawRect(100, 100, 101, 101, kit::MakeColour(0, 0, 255), true);
    // This is the key colour, placed on screen so that the capture itself carries a pixel that
    // must turn transparent.
    kit::DrawRect(101, 100, 102, 101, kit::MakeColour(234, 122, 98), true);
    // Covers 2 x 1 pixels of a 4 x 1 picture, so columns 2 and 3 must keep their loaded red.
    ASSERT_EQ(kit::CaptureScreen(100, 100, 102, 101, pic), 0);
    kit::DrawRect(0, 0, 800, 600, kit::MakeColour(0, 255, 0), true);
    kit::DrawImage(200, 200, pic, true);
    kit::DrawImage(200, 210, pic, false);
    // Column 0 was the key in the file but is now captured blue, so it shows; column 1 is captured
    // key colour and lets the green fill through.
    const kit::Colour keyed[] = {0x0000FFu, 0x00FF00u, 0xFF0000u, 0xFF0000u};
    const kit::Colour opaque[] = {0x0000FFu, 0xEA7A62u, 0xFF0000u, 0xFF0000u};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(kit::ReadScreenPixel(200 + x, 200), keyed[x]) << "keyed, pixel " << x;
        EXPECT_EQ(kit::ReadScreenPixel(200 + x, 210), opaque[x]) << "opaque, pixel " << x;
    }
}

TEST_F(HeadlessKit, MissingPicturesGiveInvalidHandlesAndCountFailures) {
    int before = kit::LoadFailureCount();
    EXPECT_EQ(kit::LoadImage(Path("nothing.png").c_str()), -1);
    // Filled with 7 so that the -1 checks prove the failed load wrote every entry.
    kit::ImageHandle cells[4] = {7, 7, 7, 7};
    EXPECT_EQ(kit::LoadImageGrid(Path("nothing.png").c_str(), 4, 2, 2, 8, 8, cells), -1);
    for (auto c : cells) EXPECT_EQ(c, -1);
    // The failed grid counts as one failure, not one per cell.
    EXPECT_EQ(kit::LoadFailureCount(), before + 2);
    EXPECT_EQ(kit::DrawImage(0, 0, -1, true), -1);
    EXPECT_EQ(kit::DrawImageRotatedF(0, 0, 1, 0, 12345, true), -1);
    int w = 0, h = 0;
    EXPECT_EQ(kit::GetImageSize(-1, &w, &h), -1);

    auto pic = MakePicture(Path("one.png"), 2, 2, [](int, int) { return kRed; });
    kit::DeleteImage(pic);
    // A deleted handle is refused like one never issued, and the screen stays untouched.
    EXPECT_EQ(kit::DrawImage(0, 0, pic, true), -1);
    EXPECT_EQ(kit::ReadScreenPixel(0, 0), 0u);
}
