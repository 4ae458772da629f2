// Block behaviours run by UpdateBlocks: movers, launchers, crumbling platforms.
#include <algorithm>
#include <string>
#include <vector>

#include "terrain/block_behaviours.hpp"
#include "terrain_fixture.hpp"

namespace {

// Runs UpdateBlocks frame by frame on small maps and compares a cell's place, timer and trigger
// flag with a worked-out timeline. LoadOne hands back a reference into the live map, so a test
// sees the cell's new state after each run without fetching it again. Movers start by themselves,
// while launchers and crumbling platforms wait until the feet touch them. Frame counts add up
// within a test, so an extra frame early on shifts the later expectations.
class BlockBehaviourTest : public TerrainTest {
protected:
    // A map with the code in row 0, column 1 (so the cell is not on the last line).
    BlockCell& LoadOne(char code) {
        // The cell starts at x = 80, y = 0, so tests subtract 80 from x but take y as it stands.
        // The blank second row matters: movers and launchers on the last line do not run.
        EXPECT_EQ(LoadMapText(std::string(" ") + code + " \n   "), 0);
        return CellAt(0, 1);
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) UpdateBlocks();
    }
    // The heroine's feet on the cell for one frame, then away.
    void TouchOnce(const BlockCell& cell) {
        // The touch uses up a frame itself, so a waiting launcher's timer stands at 1 afterwards.
        PlaceFeet(cell.x + 40, cell.top);
        UpdateBlocks();
        FeetAway();
    }
};

// Offsets from the cell's place after a number of frames.
struct Sample {
    int frames;
    double dx, dy;
};

TEST_F(BlockBehaviourTest, ShuttleMoversFollowTheirTimelines) {
    struct Case {
        char code;
        std::vector<Sample> samples;
    };
    // 'r' moves 3 pixels a frame: from frame 100 to 175 that is 225. 'R' goes 750 out but has come
    // only 300 back by frame 700, so it gains 450 per 700 frames and stands at 900 after 1400.
    const std::vector<Case> cases = {
        {'r', {{100, 0, 0}, {175, 225, 0}, {250, 450, 0}, {350, 450, 0}, {425, 225, 0}, {500, 0, 0}}},
        {'l', {{250, -450, 0}, {500, 0, 0}}},
        {'R', {{100, 0, 0}, {350, 750, 0}, {600, 750, 0}, {700, 450, 0}, {1400, 900, 0}}},
        {'L', {{700, -450, 0}}},
        {'u', {{250, 0, -450}, {500, 0, 0}}},
        {'D', {{350, 0, 750}, {700, 0, 450}}},
        {'q', {{250, 450, -450}, {500, 0, 0}}},
        {'i', {{250, -450, 450}}},
        {'Q', {{700, 450, -450}}},
        {'I', {{700, -450, 450}}},
        {'n', {{250, -450, -450}}},
        {'s', {{250, 450, 450}}},
        {'N', {{700, -450, -450}}},
        {'S', {{700, 450, 450}}},
    };
    for (const Case& c : cases) {
        const BlockCell& cell = LoadOne(c.code);
        int done = 0;
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(testing::Message() << c.code << " at frame " << s.frames);
            // Sample frames count from loading, so only the difference is run: 100 to 175 is 75
            // more.
            RunFrames(s.frames - done);
            done = s.frames;
            EXPECT_NEAR(cell.x - 80, s.dx, 1e-9);
            EXPECT_NEAR(cell.y, s.dy, 1e-9);
            // The box and the edge travel with it.
            EXPECT_NEAR(cell.left, cell.x, 1e-9);
            EXPECT_NEAR(cell.edges[0].y1, cell.y + 10, 1e-9);
        }
    }
}

TEST_F(BlockBehaviourTest, CircleMoversRunRoundOnceEvery400Frames) {
    const double radius = 5 / 0.01570796315;
    struct Case {
        char code;
        double dxHalf, dyHalf;  // offset after 200 frames (half a turn)
    };
    const std::vector<Case> cases = {
        {'y', 0, 2 * radius}, {'b', 0, -2 * radius}, {'h', -2 * radius, 0}, {'G', 2 * radius, 0},
        {'g', 2 * radius, 0}, {'Y', 2 * radius, 0},  {'H', -2 * radius, 0}, {'B', 0, -2 * radius},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const BlockCell& cell = LoadOne(c.code);
        RunFrames(200);
        // Half a turn ends one diameter away, about 636.6 pixels, whichever way round the cell
        // goes. The tolerance of 6 leaves room for one step of 5 pixels.
        EXPECT_NEAR(cell.x - 80, c.dxHalf, 6);
        EXPECT_NEAR(cell.y, c.dyHalf, 6);
        RunFrames(200);
        EXPECT_NEAR(cell.x - 80, 0, 1e-3);
        EXPECT_NEAR(cell.y, 0, 1e-3);
    }
}

TEST_F(BlockBehaviourTest, LauncherSinksRisesFallsAndResets) {
    BlockCell& cell = LoadOne('A');
    RunFrames(50);
    EXPECT_EQ(cell.timer, 0);  // untouched: waits
    EXPECT_DOUBLE_EQ(cell.y, 0);

    TouchOnce(cell);  // frame 0 of its timeline
    EXPECT_EQ(cell.timer, 1);
    // Timers 1 to 29 sink the cell by 0.2 each, 5.8 in all; the frame of the touch does not move
    // it.
    RunFrames(29);
    EXPECT_NEAR(cell.y, 5.8, 1e-9);
    EXPECT_EQ(SoundRequest[21].SoundRequested, 0);
    RunFrames(1);  // timer 30: launch
    EXPECT_EQ(SoundRequest[21].SoundRequested, 1);
    EXPECT_NEAR(cell.y, 5.8 - 19.8, 1e-9);
    double highest = cell.y;
    double fastestFall = 0;
    for (int t = 31; t < 600; ++t) {
        const double before = cell.y;
        UpdateBlocks();
        highest = std::min(highest, cell.y);
        fastestFall = std::max(fastestFall, cell.y - before);
    }
    // The rise loses 0.2 a frame: 19.8 + 19.6 + ... + 0.2 over 99 frames makes 990.
    EXPECT_NEAR(highest, 5.8 - 990, 1e-6);
    EXPECT_NEAR(fastestFall, 10, 1e-9);
    EXPECT_EQ(cell.timer, 600);
    UpdateBlocks();  // reset as a full square on its own cell
    EXPECT_EQ(cell.timer, 0);
    EXPECT_EQ(cell.triggered, 0);
    EXPECT_DOUBLE_EQ(cell.x, 80);
    EXPECT_DOUBLE_EQ(cell.y, 0);
    EXPECT_DOUBLE_EQ(cell.bottom, 80);
    EXPECT_DOUBLE_EQ(cell.height, 80);
    EXPECT_DOUBLE_EQ(cell.edges[1].y1, 80);
    EXPECT_DOUBLE_EQ(cell.edges[2].y2, 80);
    EXPECT_DOUBLE_EQ(cell.edges[3].x1, 160);
}

TEST_F(BlockBehaviourTest, SideLaunchersThrowSidewaysWithoutAFallCap) {
    struct Case {
        char code;
        double sinkX, throwX;
    };
    const std::vector<Case> cases = {{'9', -0.2, 15}, {'7', 0.2, -15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        BlockCell& cell = LoadOne(c.code);
        TouchOnce(cell);
        RunFrames(29);
        EXPECT_NEAR(cell.x - 80, 29 * c.sinkX, 1e-9);
        RunFrames(300);
        // For '9' this is 5.8 to the left, then 300 * 15 = 4500 to the right: 4494.2 from its
        // cell.
        EXPECT_NEAR(cell.x - 80, 29 * c.sinkX + 300 * c.throwX, 1e-9);
        EXPECT_NEAR(cell.vy, -15 + 0.2 * 300, 1e-9);  // 45 per frame: no cap
    }
}

TEST_F(BlockBehaviourTest, HoldingLauncherCentresTheHeroine) {
    BlockCell& cell = LoadOne('!');
    Player.x = 95;
    Player.vx = 4;
    Player.ControlEnabled = 1;
    PlaceFeet(cell.x + 50, cell.top);
    UpdateBlocks();
    EXPECT_DOUBLE_EQ(Player.x, 120);
    EXPECT_DOUBLE_EQ(Player.vx, 0);
    EXPECT_EQ(Player.ControlEnabled, 0);
    EXPECT_EQ(cell.triggered, 1);
}

TEST_F(BlockBehaviourTest, CrumblingPlatformShakesThenFallsForGood) {
    BlockCell& cell = LoadOne('v');
    RunFrames(100);
    EXPECT_EQ(cell.triggered, 0);
    TouchOnce(cell);
    RunFrames(89);
    EXPECT_DOUBLE_EQ(cell.x, 80);
    double minX = cell.x, maxX = cell.x;
    // Timers 90 to 179 only shake the platform; timer 180 gives the first 0.2 of the fall.
    for (int t = 90; t < 180; ++t) {
        UpdateBlocks();
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
    }
    EXPECT_DOUBLE_EQ(cell.y, 0);  // shaking in place
    EXPECT_DOUBLE_EQ(minX, 78);
    EXPECT_DOUBLE_EQ(maxX, 80);
    UpdateBlocks();
    EXPECT_NEAR(cell.y, 0.2, 1e-12);
    RunFrames(100);
    const double before = cell.y;
    UpdateBlocks();
    EXPECT_NEAR(cell.y - before, 10, 1e-9);  // capped fall
    RunFrames(2000);
    EXPECT_GT(cell.y, 20000);  // never comes back
}

TEST_F(BlockBehaviourTest, LastLineAndStaticCellsStayPut) {
    // The feet rest on the 'A' cell (x from 80, top 80), and 300 frames outlast the 100 that 'r'
    // waits, so either cell would show a change if its behaviour ran here.
    ASSERT_EQ(LoadMapText("   \nrAM"), 0);
    PlaceFeet(120, 80);
    RunFrames(300);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_DOUBLE_EQ(CellAt(1, c).x, c * 80);
        EXPECT_EQ(CellAt(1, c).timer, 0);
    }
    EXPECT_EQ(CellAt(1, 1).triggered, 0);
    EXPECT_EQ(CellAt(1, 2).behaviour, kDamagingBehaviour);
}

}  // namespace
