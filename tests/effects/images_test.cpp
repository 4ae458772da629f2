// The effect pictures of the built data tree land in their list positions.
#include <filesystem>
#include <set>

#include "effects_fixture.hpp"

// Needs built data: without the moya picture on disk the test skips instead of failing.
TEST_F(HeadlessEffectsTest, EffectPicturesFillTheirListPositions) {
    const std::string data = std::string(FROSTLINE_BUILD_DIR) + "/dat";
    if (!std::filesystem::exists(data + "/img/eff/moya.dat")) GTEST_SKIP() << "no effect pictures built";
    kit::SetDataDirectory(data);
    // Failures are compared before and after the load, so any counted earlier do not matter.
    const int failuresBefore = kit::LoadFailureCount();
    LoadEffectImages();
    EXPECT_EQ(kit::LoadFailureCount(), failuresBefore);

    // These list positions must stay at -1. The check works both ways: a picture in a hole fails
    // just as an empty position elsewhere does.
    const std::set<int> holes = {1, 18, 32, 33, 34, 35, 37, 39, 50};
    for (int i = 0; i < kEffectImageCount; ++i) {
        EXPECT_EQ(EffectImages[i] == -1, holes.count(i) == 1) << "index " << i;
    }
    struct Cell {
        kit::ImageHandle image;
        int width, height;
    };
    // The numbered list is measured at both ends of a run, such as 62 and 69 for the 120-pixel
    // cells, so a run that starts or stops at the wrong index meets a picture of another size.
    const Cell cells[] = {
        {EffectImages[10], 128, 128}, {EffectImages[17], 128, 128},  // circle_l2
        {EffectImages[25], 64, 64},   {EffectImages[28], 64, 64},    // light2
        {EffectImages[40], 128, 128}, {EffectImages[49], 128, 128},  // circle_emp
        {EffectImages[51], 256, 256}, {EffectImages[58], 256, 256},  // Circle_Hex
        {EffectImages[62], 120, 120}, {EffectImages[69], 120, 120},  // ys00
        {EffectSheetBullet6[9], 64, 32}, {EffectSheetRightT[2], 256, 256},
        {EffectSheetCut[3], 120, 120}, {EffectSheetEff1[0], 32, 32},
    };
    for (const Cell& c : cells) {
        int w = 0, h = 0;
        ASSERT_EQ(kit::GetImageSize(c.image, &w, &h), 0);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
    // The sheets' cells are distinct pictures.
    EXPECT_NE(EffectImages[62], EffectImages[63]);
    EXPECT_NE(EffectSheetCut[0], EffectSheetCut[3]);
}
