// Terrain draw passes through the headless kit: windows, positions, frames, scale.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <vector>

#include "effects/screen_shake.hpp"
#include "platform/kit.hpp"
#include "terrain/block_drawing.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain/ice_blocks.hpp"
#include "terrain/terrain_images.hpp"
#include "terrain_fixture.hpp"

namespace {

class TerrainDrawing : public TerrainTest {
protected:
    void SetUp() override {
        TerrainTest::SetUp();
        kit::HeadlessOptions options;
        options.enabled = true;
        kit::SetHeadless(options);
        ASSERT_EQ(kit::InitPlatform(), 0);
        kit::ClearDrawTarget();
        ScreenShake.offsetX = ScreenShake.offsetY = 0;
        Camera = {0, 0};
    }
    void TearDown() override {
        kit::EndPlatform();
        BlockImages.fill(-1);
        WaterFrames.fill(-1);
        IceImages.fill(-1);
        CartImage = BalloonImage = -1;
    }
    // A plain picture of one colour.
    kit::ImageHandle Picture(int width, int height, kit::Colour colour) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFF000000u | colour);
        return Save(s);
    }
    // Saves the surface as a PNG, frees it and loads it as a picture.
    kit::ImageHandle Save(SDL_Surface* s) {
        const std::string path = TempMapPath("picture" + std::to_string(pictures_++) + ".png");
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return kit::LoadImage(path.c_str());
    }
    // Cells of 80 x 80 side by side, one colour each.
    kit::ImageHandle Strip(const std::vector<kit::Colour>& colours) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 80 * static_cast<int>(colours.size()), 80, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
        for (size_t i = 0; i < colours.size(); ++i) {
            const SDL_Rect cell{80 * static_cast<int>(i), 0, 80, 80};
            SDL_FillRect(s, &cell, 0xFF000000u | colours[i]);
        }
        return Save(s);
    }
    int pictures_ = 0;
};

constexpr kit::Colour kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlack = 0;

TEST_F(TerrainDrawing, BlocksAtTheirScreenPlaceWithTheShake) {
    BlockImages[1] = Picture(80, 80, kWhite);  // '#' and '*'
    ASSERT_EQ(LoadMapText("   \n #~\n   "), 0);
    Camera = {40.7, 20.2};
    ScreenShake.offsetX = 3;
    DrawBlocks();
    // The wall's top-left (80, 80) lands at trunc(80 - 40.7 + 3) = 42, trunc(80 - 20.2) = 59.
    EXPECT_EQ(kit::ReadScreenPixel(42, 59), kWhite);
    EXPECT_EQ(kit::ReadScreenPixel(41, 59), kBlack);
    EXPECT_EQ(kit::ReadScreenPixel(42, 58), kBlack);
    EXPECT_EQ(kit::ReadScreenPixel(121, 138), kWhite);
    // The water cell (image 30) and the empty cells are not block pictures.
    EXPECT_EQ(kit::ReadScreenPixel(130, 70), kBlack);
}

TEST_F(TerrainDrawing, PlatformsShowTheCellOfTheirPictureForHowTheyMove) {
    constexpr kit::Colour kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00, kCyan = 0x00FFFF;
    // the platform picture: stays, moves, lifts, crumbles, launches up-left, side by side
    BlockImages[2] = Strip({kWhite, kRed, kGreen, kBlue, kYellow});
    BlockImages[3] = BlockImages[5] = Picture(80, 80, kCyan);  // 'A' and '!' have pictures of their own
    // stays; moves (shuttle, diagonal, circle); lifts (up first, down first); crumbles; launchers
    ASSERT_EQ(LoadMapText("-rqyuDv7A!\n          "), 0);
    DrawBlocks();
    const kit::Colour expected[] = {kWhite, kRed, kRed, kRed, kGreen, kGreen, kBlue, kYellow, kCyan, kCyan};
    for (int column = 0; column < 10; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(kit::ReadScreenPixel(column * 80, 0), expected[column]);
        EXPECT_EQ(kit::ReadScreenPixel(column * 80 + 79, 79), expected[column]);  // one cell, no more
    }
}

TEST_F(TerrainDrawing, WaterNearTheHeroineInItsFrameOfForty) {
    const kit::Colour colours[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00};
    for (int i = 0; i < 4; ++i) WaterFrames[i] = Picture(320, 80, colours[i]);
    ASSERT_EQ(LoadMapText("~   \n    "), 0);
    struct Case {
        double heroineX;
        int32_t sceneFrame;
        kit::Colour expected;
    };
    const std::vector<Case> cases = {
        {100, 0, colours[0]},   {100, 19, colours[1]}, {100, 25, colours[2]},
        {100, 79, colours[3]},  {1499, 40, colours[0]}, {1700, 0, kBlack},  // beyond 1500: no water
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heroineX << " frame " << c.sceneFrame);
        kit::ClearDrawTarget();
        Player.x = c.heroineX;
        Player.y = 40;
        SceneFrame = c.sceneFrame;
        DrawWater();
        EXPECT_EQ(kit::ReadScreenPixel(300, 40), c.expected);
    }
}

TEST_F(TerrainDrawing, IceBlocksAtTheirScaleCartsAndBalloonsAtTheirPlace) {
    IceImages[0] = Picture(80, 80, kWhite);
    CartImage = Picture(160, 80, kRed);
    BalloonImage = Picture(80, 80, kWhite);
    ClearIceBlocks();
    ASSERT_GE(MakeLargeIce(400, 300), 0);  // born at scale 0.3: 24 x 24
    DrawIceBlocks();
    EXPECT_NE(kit::ReadScreenPixel(400 + 10, 300), kBlack);
    EXPECT_EQ(kit::ReadScreenPixel(400 + 14, 300), kBlack);

    ASSERT_EQ(LoadMapText("_   o\n     "), 0);
    Camera = {0, -100};
    DrawCarts();
    DrawBalloons();
    EXPECT_EQ(kit::ReadScreenPixel(40 + 70, 40 + 100), kRed);     // cart centred on (40, 40)
    EXPECT_EQ(kit::ReadScreenPixel(320 + 5, 0 + 100 + 5), kWhite);  // balloon from its top-left
    EXPECT_EQ(kit::ReadScreenPixel(320 - 5, 0 + 100 + 5), kBlack);
}

}  // namespace
