// Steering, the jump, gravity and the terrain contact of the heroine.
#include <cmath>
#include <vector>

#include "audio/sound_request.hpp"
#include "player_fixture.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain/ice_blocks.hpp"

namespace {

// Open sky over a ground whose surface is at y 650 (row 8 of thick blocks).
constexpr double kGround = 650;
const std::initializer_list<const char*> kFlatGround = {
    "                    ", "                    ", "                    ",
    "                    ", "                    ", "                    ",
    "                    ", "                    ", "TTTTTTTTTTTTTTTTTTTT",
    "####################"};

// A tall map with nothing in it.
const std::initializer_list<const char*> kEmptySky = {
    "          ", "          ", "          ", "          ", "          ",
    "          ", "          ", "          ", "          ", "          ",
    "          ", "          ", "          ", "          ", "          ",
    "          ", "          ", "          ", "          ", "          "};

class MovementTest : public PlayerTest {};

TEST_F(MovementTest, HeldJumpRises162AndAHalfAndLandsBack) {
    LoadMap("flat", kFlatGround);
    StandOn(400, kGround);
    SetHold(ActionJump, 1);
    UpdatePlayer();
    EXPECT_EQ(SoundRequest[1].SoundRequested, 1);
    double top = Player.y;
    for (int frame = 0; frame < 80; ++frame) {
        Hold(ActionJump);
        UpdatePlayer();
        top = std::min(top, Player.y);
    }
    EXPECT_DOUBLE_EQ(top, kGround - 40 - 162.5);
    EXPECT_DOUBLE_EQ(Player.y, kGround - 40);
    EXPECT_EQ(Player.onGround, 1);
    EXPECT_EQ(Player.airborne, 0);
}

TEST_F(MovementTest, ReleasingJumpStopsTheRiseInThatFrame) {
    LoadMap("flat", kFlatGround);
    struct Case {
        int releaseFrame;  // frame (1 = the jump) in which jump is let go
    };
    for (const Case c : std::vector<Case>{{2}, {5}, {12}, {25}}) {
        StandOn(400, kGround);
        SetHold(ActionJump, 1);
        UpdatePlayer();
        for (int frame = 2; frame < c.releaseFrame; ++frame) {
            Hold(ActionJump);
            UpdatePlayer();
        }
        const double before = Player.y;
        Release(ActionJump);
        UpdatePlayer();
        EXPECT_DOUBLE_EQ(Player.y, before) << "release at frame " << c.releaseFrame;
        EXPECT_EQ(Player.vy, 0.0);
        // The rise so far: 12.5 + 12 + ... over the frames before the release.
        double rise = 0;
        for (int j = 1; j < c.releaseFrame; ++j) rise += 13 - 0.5 * j;
        EXPECT_DOUBLE_EQ(kGround - 40 - Player.y, rise) << "release at frame " << c.releaseFrame;
        for (int frame = 0; frame < 80; ++frame) UpdatePlayer();  // back on the ground
    }
}

TEST_F(MovementTest, TenAirJumpsAndNoEleventh) {
    LoadMap("sky", kEmptySky);
    PutAt(400, 300);
    Player.airborne = 1;
    for (int press = 1; press <= 11; ++press) {
        SoundRequest[7].SoundRequested = 0;
        SetHold(ActionJump, 1);
        UpdatePlayer();
        if (press <= 10) {
            EXPECT_EQ(Player.vy, -3.0) << "press " << press;  // -3.5 push, +0.5 gravity
            EXPECT_EQ(SoundRequest[7].SoundRequested, 1) << "press " << press;
        } else {
            EXPECT_EQ(Player.vy, 0.5);
            EXPECT_EQ(SoundRequest[7].SoundRequested, 0);
        }
        EXPECT_EQ(Player.airJumps, std::min(press, 10));
        Release(ActionJump);
        UpdatePlayer();  // letting go ends the small rise
    }
}

TEST_F(MovementTest, LandingKeepsTheAirJumpsUsed) {
    LoadMap("flat", kFlatGround);
    PutAt(400, kGround - 40 - 30);
    Player.airborne = 1;
    Player.airJumps = 7;
    for (int frame = 0; frame < 30; ++frame) UpdatePlayer();
    EXPECT_EQ(Player.onGround, 1);
    EXPECT_EQ(Player.airJumps, 7);
}

TEST_F(MovementTest, FallSpeedIsCappedAt12) {
    LoadMap("sky", kEmptySky);
    PutAt(400, 100);
    Player.airborne = 1;
    std::vector<double> speeds;
    for (int frame = 0; frame < 30; ++frame) {
        UpdatePlayer();
        speeds.push_back(Player.vy);
    }
    EXPECT_EQ(speeds[0], 0.5);
    EXPECT_EQ(speeds[22], 11.5);
    EXPECT_EQ(speeds[23], 12.0);
    EXPECT_EQ(speeds[29], 12.0);
}

TEST_F(MovementTest, SnapsDownFourPixelsButFallsAtSix) {
    // A thin platform whose top edge is at y 650.
    LoadMap("thin", {"          ", "          ", "          ", "          ", "          ",
                     "          ", "          ", "          ", "----------", "          "});
    struct Case {
        double gap;  // floor line below her feet
        bool stays;
    };
    for (const Case c : std::vector<Case>{{4, true}, {6, false}}) {
        StandOn(400, kGround - c.gap);
        UpdatePlayer();
        if (c.stays) {
            EXPECT_DOUBLE_EQ(Player.y, kGround - 40) << c.gap;
            EXPECT_EQ(Player.onGround, 1) << c.gap;
        } else {
            EXPECT_DOUBLE_EQ(Player.y, kGround - c.gap - 40 + 0.5) << c.gap;
            EXPECT_EQ(Player.onGround, 0) << c.gap;
            EXPECT_EQ(Player.airborne, 1) << c.gap;
        }
    }
}

TEST_F(MovementTest, WalkingDownASlopeFollowsIt) {
    // A slope falling 40 px to the right from (400, 570) to (480, 610), then
    // 40 more to (560, 650), onto the ground.
    LoadMap("slope", {"          ", "          ", "          ", "          ", "          ",
                      "          ", "          ", "     CX   ", "TTTTTTTTTT", "##########"});
    PutAt(430, 520);
    Player.airborne = 1;
    for (int frame = 0; frame < 30 && Player.airborne; ++frame) UpdatePlayer();
    ASSERT_EQ(Player.onGround, 1);
    SetHold(ActionRight, 1);
    while (Player.x < 540) {
        UpdatePlayer();
        Hold(ActionRight);
        ASSERT_EQ(Player.onGround, 1) << "x " << Player.x;
        EXPECT_GT(Player.vy, 0) << "x " << Player.x;  // turned down the slope
    }
    for (int frame = 0; frame < 20; ++frame) UpdatePlayer();
    // On the flat ground she is snapped onto it every frame; the downward
    // speed the slope gave her is kept (a flat floor does not turn it).
    EXPECT_EQ(Player.onGround, 1);
    EXPECT_DOUBLE_EQ(Player.y - Player.vy, kGround - 40);
}

TEST_F(MovementTest, SteeringRightWinsAndSlidesToAStop) {
    LoadMap("flat", kFlatGround);
    StandOn(400, kGround);
    SetHold(ActionRight, 1);
    SetHold(ActionLeft, 1);
    SteerPlayer();
    EXPECT_EQ(Player.vx, 3.5);
    EXPECT_EQ(Player.facingRight, 1);
    Release(ActionRight);
    Release(ActionLeft);
    std::vector<double> slide;
    for (int frame = 0; frame < 8; ++frame) {
        SteerPlayer();
        slide.push_back(Player.vx);
    }
    EXPECT_EQ(slide, (std::vector<double>{3.0, 2.5, 2.0, 1.5, 1.0, 0.5, 0.0, 0.0}));
    // A backwards speed (after a knockback) is cut at once.
    Player.vx = -5;
    SteerPlayer();
    EXPECT_EQ(Player.vx, 0.0);
}

TEST_F(MovementTest, SteeringDoesNothingWithoutControl) {
    LoadMap("flat", kFlatGround);
    StandOn(400, kGround);
    Player.ControlEnabled = 0;
    SetHold(ActionLeft, 1);
    SteerPlayer();
    EXPECT_EQ(Player.vx, 0.0);
    EXPECT_EQ(Player.facingRight, 1);
}

// Walls: a block bounces her back at 1 px per frame, ice and carts stop her.
TEST_F(MovementTest, BlockWallBouncesHerToOnePixelPerFrame) {
    // A wall block whose left side is at x 480.
    LoadMap("wall", {"      #   ", "      #   ", "      #   ", "      #   ", "      #   ",
                     "      #   ", "      #   ", "      #   ", "TTTTTTTTTT", "##########"});
    StandOn(455, kGround);  // her body circle reaches x 485
    Player.vx = 3.5;
    SetHold(ActionRight, 1);
    UpdatePlayer();
    EXPECT_EQ(Player.vx, -1.0);
    EXPECT_DOUBLE_EQ(Player.x, 455 - 4 - 1);
}

BlockCell LargeIceAt(double cx, double cy) {
    BlockCell b{};
    b.x = cx;
    b.y = cy;
    b.width = b.height = 80;
    b.left = cx - 40;
    b.top = cy - 40;
    b.right = cx + 40;
    b.bottom = cy + 40;
    b.edges = {MakeEdge(b.left, b.top, b.right, b.top), MakeEdge(b.left, b.bottom, b.right, b.bottom),
               MakeEdge(b.right, b.top, b.right, b.bottom), MakeEdge(b.left, b.top, b.left, b.bottom)};
    b.active = 1;
    b.solid = 1;
    b.kind = BlockKind::Ice;
    b.iceMode = IceMode::Pushable;
    b.scale = 1;
    return b;
}

BlockCell CartAt(double cx, double cy) {
    BlockCell c{};
    c.x = c.homeX = cx;
    c.y = c.homeY = cy;
    c.width = 160;
    c.height = 20;
    c.left = cx - 80;
    c.top = cy + 20;
    c.right = cx + 80;
    c.bottom = cy + 40;
    c.edges = {MakeEdge(cx - 80, cy + 20, cx + 80, cy + 20), MakeEdge(cx - 80, cy, cx - 80, cy + 40),
               MakeEdge(cx + 80, cy, cx + 80, cy + 40), MakeEdge(cx - 80, cy + 40, cx + 80, cy + 40)};
    c.active = 1;
    c.scale = 1;
    return c;
}

TEST_F(MovementTest, IceAndCartWallsStopHerDead) {
    LoadMap("flat", kFlatGround);
    struct Case {
        const char* name;
        bool ice;
    };
    for (const Case c : std::vector<Case>{{"ice", true}, {"cart", false}}) {
        ClearIceBlocks();
        Carts = {};
        // The obstacle's left side is at x 480, her circles reach it from x 455.
        if (c.ice) {
            IceBlocks[0] = LargeIceAt(520, kGround - 40);
            IceBlocksEnd = 1;
        } else {
            Carts[0] = CartAt(560, kGround - 40);
        }
        StandOn(458, kGround);
        Player.vx = 3.5;
        SetHold(ActionRight, 1);
        ResolveTerrainContact();
        EXPECT_EQ(Player.vx, 0.0) << c.name;
        EXPECT_DOUBLE_EQ(Player.x, 458 - 3) << c.name;
    }
}

TEST_F(MovementTest, StandingOnACartSinksHerSprite) {
    LoadMap("flat", kFlatGround);
    Carts[0] = CartAt(400, kGround - 40);  // its top at y 630
    StandOn(400, 630);
    ResolveTerrainContact();
    EXPECT_EQ(Player.spriteSink, 10);
    Carts = {};
    StandOn(400, kGround);
    ResolveTerrainContact();
    EXPECT_EQ(Player.spriteSink, 0);
}

TEST_F(MovementTest, MapEdgeAtFortyMovesHerBackAndStops) {
    LoadMap("flat", kFlatGround);
    StandOn(41, kGround);
    SetHold(ActionLeft, 1);
    UpdatePlayer();
    EXPECT_DOUBLE_EQ(Player.x, 37.5);
    Hold(ActionLeft);
    UpdatePlayer();
    EXPECT_DOUBLE_EQ(Player.x, 41);
    EXPECT_EQ(Player.vx, 0.0);
}

TEST_F(MovementTest, ARisingPlatformCarriesHer) {
    // A platform that rises 2 px a frame, and a static block it does not touch.
    LoadMap("lift", {"          ", "          ", "          ", "          ", "          ",
                     "          ", "          ", "          ", "    -     ", "          "});
    BlockCell& lift = BlockMap.cells[8][4];
    lift.triggered = 1;
    lift.vy = -2;
    StandOn(360, 650);
    const double start = Player.y;
    MovePlayer();
    EXPECT_DOUBLE_EQ(Player.y, start - 2);
}

}  // namespace

// A steering action set to a pad bit outside the pad (a damaged settings file)
// reads as not held: she neither runs nor turns by herself.
TEST_F(MovementTest, SteeringOnAPadBitOutsideThePadIsNeverHeld) {
    LoadMap("flat", kFlatGround);
    for (PadAction action : {ActionRight, ActionLeft}) {
        SetDefaultPadButtons();
        PadButtonConfig[action] = 16;
        StandOn(400, kGround);
        const bool facing = Player.facingRight;
        for (int frame = 0; frame < 30; ++frame) UpdatePlayer();
        EXPECT_DOUBLE_EQ(Player.x, 400) << action;
        EXPECT_EQ(Player.facingRight, facing) << action;
    }
}
