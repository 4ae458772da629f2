// Drawing effects through the headless kit: filtering only when the scale is
// not exactly 1, screen-space effects ignoring the camera but not the shake.
#include "effects/screen_shake.hpp"
#include "effects_fixture.hpp"

namespace {

using EffectDrawTest = HeadlessEffectsTest;

// Pixels in the square of side 2r around (cx, cy) that are neither black nor white.
int GreyPixels(int cx, int cy, int r) {
    int grey = 0;
    for (int y = cy - r; y < cy + r; ++y) {
        for (int x = cx - r; x < cx + r; ++x) {
            // The lowest byte is enough to tell the shade, as the test picture is meant to be
            // black and white. With r = 8 the square holds 256 pixels.
            const int v = kit::ReadScreenPixel(x, y) & 0xFF;
            grey += v > 40 && v < 215;
        }
    }
    return grey;
}

}  // namespace

TEST_F(EffectDrawTest, OnlyAScaleOfExactlyOneDrawsUnfiltered) {
    const kit::ImageHandle checker = MakePicture("checker.png", 32, true);
    ASSERT_NE(checker, -1);
    struct Case {
        double scale;
        bool filtered;
    };
    // The second scale differs from 1 too little to change the visible size, so a difference in
    // the result comes from the filtering.
    for (const Case& c : {Case{1.0, false}, Case{1.0000001, true}}) {
        SCOPED_TRACE(c.scale);
        ResetEffectsState();
        kit::ClearDrawTarget();
        Effect* e = TakeEffect(EffectSlash);
        e->image = checker;
        e->alpha = 255;
        e->scale = c.scale;
        // The rotation puts sample points between the picture's pixels. Filtering then mixes
        // neighbouring black and white into grey, while unfiltered drawing still picks one or the
        // other.
        e->rotation = 0.5;
        e->x = 200;
        e->y = 200;
        DrawEffectsOfKind(EffectSlash);
        EXPECT_EQ(GreyPixels(200, 200, 8) > 20, c.filtered);
    }
}

TEST_F(EffectDrawTest, ScreenSpaceIgnoresTheCameraButShakes) {
    const kit::ImageHandle white = MakePicture("white.png", 5, false);
    Camera = {500, 40};
    ScreenShake.offsetX = 20;
    struct Case {
        int space;
        double x, y;
        int litX, litY;  // a pixel the picture covers
    };
    // Both cases land on the same pixel. In screen space x is 100 + 20 = 120; in world space it is
    // 600 - 500 + 20 = 120 and y is 140 - 40 = 100.
    for (const Case& c : {Case{kEffectScreenSpace, 100, 100, 120, 100},
                          Case{kEffectWorldSpace, 600, 140, 120, 100}}) {
        SCOPED_TRACE(c.space);
        ResetEffectsState();
        // Set after the reset, so the draw sees 20 whatever the reset leaves there.
        ScreenShake.offsetX = 20;
        kit::ClearDrawTarget();
        Effect* e = TakeEffect(EffectChainNumber);
        e->image = white;
        e->space = c.space;
        e->scale = 1;
        e->alpha = 255;
        e->x = c.x;
        e->y = c.y;
        DrawEffectsOfKind(EffectChainNumber);
        EXPECT_EQ(kit::ReadScreenPixel(c.litX, c.litY), 0xFFFFFFu);
        // Where the picture would be centred without the shake; it must stay black.
        EXPECT_EQ(kit::ReadScreenPixel(c.litX - 20, c.litY), 0u);
    }
}

TEST_F(EffectDrawTest, DrawsOnlyTheAskedKindAndLeavesNoBlendBehind) {
    const kit::ImageHandle white = MakePicture("white.png", 5, false);
    Effect* glow = TakeEffect(EffectAirJumpPuff);
    glow->image = white;
    glow->blend = 1;
    glow->alpha = 128;
    glow->scale = 1;
    glow->x = 50;
    glow->y = 50;
    kit::ClearDrawTarget();
    // No effect of this kind was taken, so the waiting puff must not appear.
    DrawEffectsOfKind(EffectHexRing);
    EXPECT_EQ(kit::ReadScreenPixel(50, 50), 0u);
    DrawEffectsOfKind(EffectAirJumpPuff);
    const kit::Colour half = kit::ReadScreenPixel(50, 50);
    // Alpha 128 of 255 over black gives about half of full white; the bounds leave room for
    // rounding.
    EXPECT_GT(half & 0xFF, 100u);
    EXPECT_LT(half & 0xFF, 160u);
    // A plain draw afterwards is not blended.
    kit::DrawImageRotatedF(70, 50, 1, 0, white, true);
    // A leftover alpha of 128 would show here as grey instead of full white.
    EXPECT_EQ(kit::ReadScreenPixel(70, 50), 0xFFFFFFu);
}
