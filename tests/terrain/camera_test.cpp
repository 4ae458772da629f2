// The follow camera's bands.
#include <vector>

#include "terrain/camera.hpp"
#include "terrain_fixture.hpp"

namespace {

class FollowCameraTest : public TerrainTest {};

TEST_F(FollowCameraTest, BandsPinEaseOrLeaveTheView) {
    struct Case {
        double px, py;
        Vec2 before, after;
    };
    // W = 2400, H = 1200.
    const std::vector<Case> cases = {
        {100, 100, {500, 500}, {0, 0}},               // near bands pin to the map's start
        {2000, 1000, {0, 0}, {1650, 600}},            // far bands pin to W - 750, H - 600
        {1000, 600, {0, 0}, {650.0 / 3, 100}},        // middle bands ease a third of the way
        {2399, 1199, {0, 0}, {1650, 600}},
        {-1, -1, {123, 45}, {123, 45}},               // outside the map: unchanged
        {2400, 1200, {123, 45}, {123, 45}},
        {1999, 899, {1000, 200}, {1000 + 649.0 / 3, 200 + 399.0 / 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        MapWidthPx = 2400;
        MapHeightPx = 1200;
        Player.x = c.px;
        Player.y = c.py;
        Camera = c.before;
        FollowCamera();
        EXPECT_NEAR(Camera.x, c.after.x, 1e-9);
        EXPECT_NEAR(Camera.y, c.after.y, 1e-9);
    }
}

TEST_F(FollowCameraTest, BombButtonHoldsTheView) {
    MapWidthPx = 2400;
    MapHeightPx = 1200;
    Player.x = 100;
    Player.y = 100;
    Camera = {400, 300};
    HoldAction(ActionBomb, 3);
    FollowCamera();
    EXPECT_DOUBLE_EQ(Camera.x, 400);
    EXPECT_DOUBLE_EQ(Camera.y, 300);
    HoldAction(ActionBomb, 0);
    FollowCamera();
    EXPECT_DOUBLE_EQ(Camera.x, 0);
}

// A bomb action on a pad bit outside the pad (a damaged settings file) is
// never held: the camera keeps following her.
TEST_F(FollowCameraTest, BombOnAPadBitOutsideThePadNeverHoldsTheView) {
    MapWidthPx = 2400;
    MapHeightPx = 1200;
    Player.x = 100;
    Player.y = 100;
    Camera = {400, 300};
    PadButtonConfig[ActionBomb] = 16;
    FollowCamera();
    EXPECT_DOUBLE_EQ(Camera.x, 0);
}

}  // namespace
