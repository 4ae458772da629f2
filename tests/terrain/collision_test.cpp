// Circle-segment contact, edge classes and the collision queries.
#include <cmath>
#include <numbers>
#include <vector>

#include "terrain/carts_balloons.hpp"
#include "terrain/collision.hpp"
#include "terrain/ice_blocks.hpp"
#include "terrain_fixture.hpp"

namespace {

// Checks contact from the bottom up: first one circle against one edge, then the angle limits,
// then the queries that sort touched edges into floor, wall and ceiling for the map, carts,
// balloons and ice. Map tests either place single edges by hand, with EmptyGrid first and
// SolidCell after it, or load a text map. The sorting queries answer through pointers to the
// caller's edge pointers, aimed at the block's own edge and set to null when that class is not
// found. Circles that should play no part are parked far outside the map.
class Collision : public TerrainTest {
protected:
    // A grid of width x height cells, all empty, to place edges in by hand.
    void EmptyGrid(int columns, int rows) {
        // Clearing comes first so that no edge from an earlier case is left to be found.
        // MapColumns is a count but MapLastRow is an index: 4 rows give a last row of 3.
        ClearBlockMap();
        MapColumns = columns;
        MapLastRow = rows - 1;
    }
    BlockCell& SolidCell(int row, int column, BlockEdge edge) {
        BlockCell& cell = CellAt(row, column);
        cell.active = 1;
        cell.solid = 1;
        // Just edge 0 is written, so a test can compare a reported pointer with this one address.
        cell.edges[0] = edge;
        return cell;
    }
};

// An edge of the given angle in degrees, 80 pixels long, starting at (x, y).
BlockEdge EdgeAtDegrees(double x, double y, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    // y grows downward, so a positive angle slopes down to the right: at 90 degrees the edge would
    // end 80 pixels below its start.
    return MakeEdge(x, y, x + 80 * std::cos(a), y + 80 * std::sin(a));
}

TEST(TouchesEdge, CountsOnlyCirclesProjectingInsideTheSegment) {
    const BlockEdge top = MakeEdge(0, 10, 80, 10);
    struct Case {
        double x, y, radius;
        BlockEdge edge;
        int32_t expected;
    };
    // Both limits are strict. At y = 25 the centre is 15 from the edge at y = 10, equal to the
    // radius, and does not touch; at 24.9 the distance is 14.9 and it does. Likewise x = 80
    // projects onto the end point and fails, while 79.9 passes.
    const std::vector<Case> cases = {
        {40, 5, 15, top, 1},                       // 5 above the platform surface
        {40, 15, 15, top, 1},                      // 5 below it
        {40, 25, 15, top, 0},                      // exactly the radius away: not touching
        {40, 24.9, 15, top, 1},
        {-5, 10, 15, top, 0},                      // beside the start: projection outside
        {0, 10, 15, top, 0},                       // on the end point itself
        {80, 10, 15, top, 0},
        {85, 10, 15, top, 0},
        {79.9, 10, 15, top, 1},
        {40, 10, 15, BlockEdge{}, 0},              // a missing edge never touches
        {-1, 40, 2, MakeEdge(0, 10, 0, 80), 1},    // vertical edge, from the side
        {40, 30, 15, MakeEdge(0, 10, 80, 50), 1},  // slope 'C'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " r" << c.radius);
        EXPECT_EQ(TouchesEdge(ProbeCircle{c.x, c.y, c.radius}, c.edge), c.expected);
    }
}

TEST(PointAboveEdge, OnOrAboveALeftToRightEdge) {
    // At x = 40 the edge is at y = 10 + 40 * 40 / 80 = 30, so 29 is above it and 31 below.
    const BlockEdge slope = MakeEdge(0, 10, 80, 50);
    EXPECT_EQ(PointAboveEdge(slope, 40, 29), 1);
    EXPECT_EQ(PointAboveEdge(slope, 40, 30), 1);  // on it
    EXPECT_EQ(PointAboveEdge(slope, 40, 31), 0);
}

TEST(EdgeAngles, LimitsUseTheGameConstants) {
    EXPECT_TRUE(IsWallEdge(MakeEdge(0, 10, 0, 80)));
    EXPECT_TRUE(IsWallEdge(MakeEdge(0, 80, 0, 10)));  // upward vertical
    // 71 and 69 degrees bracket the wall limit closely without resting on its exact value.
    EXPECT_TRUE(IsWallEdge(EdgeAtDegrees(0, 0, 71)));
    EXPECT_FALSE(IsWallEdge(EdgeAtDegrees(0, 0, 69)));
    // The 45-degree edge is a hair steeper than the program's 45-degree constant.
    EXPECT_GT(MakeEdge(0, 10, 80, 90).angle, kAngle45);
    // Angles are in radians: a drop of 40 over 80 is atan(0.5), about 0.4636.
    EXPECT_NEAR(MakeEdge(0, 10, 80, 50).angle, 0.4636, 1e-4);
}

TEST(RandomSpread, StaysInsideTheRange) {
    // A fixed seed starts the 1000 draws from the same point on each run. Both ends of the range
    // are allowed.
    kit::SeedRandom(7);
    for (int i = 0; i < 1000; ++i) {
        const double v = RandomSpread(3.5);
        ASSERT_GE(v, -3.5);
        ASSERT_LE(v, 3.5);
    }
}

// One edge in one cell, touched by one kind of circle: which class is it?
TEST_F(Collision, ClassesByCircleKind) {
    enum Role { Foot, Head, Body };
    struct Case {
        const char* name;
        BlockEdge edge;
        Role role;
        double x, y;
        int floor, wall, ceiling;
    };
    const BlockEdge top = MakeEdge(80, 90, 160, 90);
    const BlockEdge slope = MakeEdge(80, 90, 160, 130);
    const BlockEdge steep45 = MakeEdge(80, 90, 160, 170);
    // The side of the edge decides between floor and ceiling. The slope is at y = 110 for x = 120,
    // so a foot at 105 has a floor and a head at 115 a ceiling. A wall counts from either side.
    // The head below 45 degrees does touch, about 3.5 pixels away, but that edge is just over the
    // 45-degree constant and gives no ceiling, though a foot above it still gets a floor.
    const std::vector<Case> cases = {
        {"foot above platform", top, Foot, 120, 85, 1, 0, 0},
        {"body above platform", top, Body, 120, 85, 1, 0, 0},
        {"head above platform", top, Head, 120, 85, 0, 0, 0},
        {"head below platform", top, Head, 120, 95, 0, 0, 1},
        {"foot below platform", top, Foot, 120, 95, 0, 0, 0},
        {"foot above slope", slope, Foot, 120, 105, 1, 0, 0},
        {"head below slope", slope, Head, 120, 115, 0, 0, 1},
        {"head below 45 degrees", steep45, Head, 120, 135, 0, 0, 0},
        {"foot above 45 degrees", steep45, Foot, 120, 125, 1, 0, 0},
        {"foot beside a wall", MakeEdge(120, 90, 120, 160), Foot, 115, 120, 0, 1, 0},
        {"head beside a wall", MakeEdge(120, 90, 120, 160), Head, 125, 120, 0, 1, 0},
        {"body at 71 degrees", EdgeAtDegrees(100, 85, 71), Body, 110, 120, 0, 1, 0},
        {"foot above 69 degrees", EdgeAtDegrees(100, 85, 69), Foot, 113, 115, 1, 0, 0},
    };
    const ProbeCircle far{-5000, -5000, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyGrid(4, 4);
        SolidCell(1, 1, c.edge);
        const ProbeCircle probe{c.x, c.y, 12};
        ProbeCircle feet[2] = {far, far};
        ProbeCircle head[2] = {far, far};
        ProbeCircle body = far;
        // The probe goes into the second slot, so a query that looked at the first circle alone
        // would fail these cases.
        if (c.role == Foot) feet[1] = probe;
        if (c.role == Head) head[1] = probe;
        if (c.role == Body) body = probe;
        const BlockEdge *floor = nullptr, *wall = nullptr, *ceiling = nullptr;
        // The 2 is the length of the head array; calls with a single head circle pass 1, while
        // feet are a pair in each call.
        const int32_t result = CollideCirclesWithMap(feet, head, 2, &floor, &wall, &ceiling, 750, 750,
                                                     body, 120, 120);
        EXPECT_EQ(floor != nullptr, c.floor == 1);
        EXPECT_EQ(wall != nullptr, c.wall == 1);
        EXPECT_EQ(ceiling != nullptr, c.ceiling == 1);
        // Touching alone is not enough for a 1: a foot below the platform is in reach of the edge
        // but fits no class, so the result is 0.
        EXPECT_EQ(result, c.floor | c.wall | c.ceiling);
        const BlockEdge* found = floor ? floor : wall ? wall : ceiling;
        if (found) {
            EXPECT_EQ(found, &CellAt(1, 1).edges[0]);
        }
    }
}

TEST_F(Collision, FirstFoundEdgeWinsInColumnOrder) {
    EmptyGrid(4, 4);
    // The lower cell is in the left column, so it is visited first.
    SolidCell(2, 1, MakeEdge(80, 170, 160, 170));
    // This edge lies at y = 170, below its own cell's row, so that both feet touch an edge at the
    // same height. Going row by row would meet this cell first and report the wrong edge.
    SolidCell(1, 2, MakeEdge(160, 170, 240, 170));
    const ProbeCircle feet[2] = {{150, 165, 15}, {170, 165, 15}};
    const ProbeCircle head[1] = {{-900, -900, 1}};
    const BlockEdge* floor = nullptr;
    EXPECT_EQ(CollideCirclesWithMap(feet, head, 1, &floor, nullptr, nullptr, 750, 750, head[0], 160,
                                    160),
              1);
    EXPECT_EQ(floor, &CellAt(2, 1).edges[0]);
}

TEST_F(Collision, WindowAndFlagsLimitTheCellsSeen) {
    EmptyGrid(40, 4);
    const ProbeCircle far{-900, -900, 1};
    const ProbeCircle feet[2] = {{2440, 85, 15}, far};
    const BlockEdge* floor = nullptr;
    // Column 30 lies outside a 300-wide window around x = 100 but inside one of 1500.
    SolidCell(1, 30, MakeEdge(2400, 90, 2480, 90));
    EXPECT_EQ(CollideCirclesWithMap(feet, &far, 1, &floor, nullptr, nullptr, 300, 300, far, 100, 100), 0);
    // The window reaches its full size to each side of the centre: 1000 + 1500 = 2500 takes in
    // column 30 at 2400, whereas 100 + 300 = 400 falls far short.
    EXPECT_EQ(CollideCirclesWithMap(feet, &far, 1, &floor, nullptr, nullptr, 1500, 1500, far, 1000, 100),
              1);
    // Active but not solid (decorations, water, background): never an edge.
    CellAt(1, 30).solid = 0;
    EXPECT_EQ(CollideCirclesWithMap(feet, &far, 1, &floor, nullptr, nullptr, 1500, 1500, far, 1000, 100),
              0);
    EXPECT_EQ(floor, nullptr);
    // Beyond the map's columns nothing is looked at either.
    CellAt(1, 30).solid = 1;
    // With 30 columns the last valid index is 29. The window is centred on x = 2400 here, so only
    // the map's bound can hide the cell.
    MapColumns = 30;
    EXPECT_EQ(CollideCirclesWithMap(feet, &far, 1, &floor, nullptr, nullptr, 1500, 1500, far, 2400, 100),
              0);
}

TEST_F(Collision, ResultCountsAWallEvenWithNoPlaceForIt) {
    EmptyGrid(4, 4);
    SolidCell(1, 1, MakeEdge(120, 90, 120, 160));
    const ProbeCircle far{-900, -900, 1};
    const ProbeCircle feet[2] = {{115, 120, 15}, far};
    // The pointer starts out on a real edge, so the null afterwards shows that the query cleared
    // it. A caller may pass null for a class it does not need and still learn from the result that
    // something was hit.
    const BlockEdge* floor = &CellAt(0, 0).edges[0];
    EXPECT_EQ(CollideCirclesWithMap(feet, &far, 1, &floor, nullptr, nullptr, 750, 750, far, 120, 120), 1);
    EXPECT_EQ(floor, nullptr);
}

TEST_F(Collision, ProbeMapSolidReportsTheFirstTouchedEdge) {
    ASSERT_EQ(LoadMapText("    \n #- \n    "), 0);
    struct Case {
        double x, y;
        int32_t expected;
    };
    // The wall cell starts at x = 80, so the probe at 75 is 5 pixels from its left side, within
    // the radius of 10.
    const std::vector<Case> cases = {
        {75, 120, 1},   // beside the wall's left side
        {200, 95, 2},   // on the thin platform
        {280, 200, 0},  // in the open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(ProbeMapSolid(c.x, c.y, ProbeCircle{c.x, c.y, 10}), c.expected);
    }
    CellAt(1, 2).active = 0;  // only the solid byte counts here
    EXPECT_EQ(ProbeMapSolid(200, 95, ProbeCircle{200, 95, 10}), 2);
    CellAt(1, 2).solid = 0;
    EXPECT_EQ(ProbeMapSolid(200, 95, ProbeCircle{200, 95, 10}), 0);
}

// The heroine's probes, as UpdatePlayerShapes leaves them around (x, y).
void PlaceHeroine(double x, double y) {
    Player.x = x;
    Player.y = y;
    // The probes follow from the position, so they must be rebuilt after x and y are set;
    // otherwise the queries would still use the old place.
    UpdatePlayerShapes();
}

TEST_F(Collision, CartFloorsDependOnSlopeAndCircle) {
    struct Case {
        double degrees;
        bool feetFloor, bodyFloor;
    };
    // Feet take edges strictly below 45 degrees, the body up to 60.
    const std::vector<Case> cases = {
        {0, true, true}, {44, true, true}, {46, false, true}, {59, false, true}, {61, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        for (bool body : {false, true}) {
            ClearCartsAndBalloons();
            PlaceHeroine(body ? 1000 : 1020, 1000);
            const ProbeCircle& probe = body ? Player.bodyProbe : Player.feetProbeRight;
            BlockCell& cart = Carts[0];
            cart.active = 1;
            // An edge through a point just under the probe's centre.
            const double a = c.degrees * std::numbers::pi / 180;
            // The point lies 2 pixels from the probe's centre, at right angles to the edge: at 0
            // degrees that is straight below. The edge runs 20 pixels to both sides of it, so the
            // centre projects onto its middle at any angle and only the slope decides the result.
            const double px = probe.x - 2 * std::sin(a), py = probe.y + 2 * std::cos(a);
            cart.edges[0] = MakeEdge(px - 20 * std::cos(a), py - 20 * std::sin(a), px + 20 * std::cos(a),
                                     py + 20 * std::sin(a));
            const BlockEdge* floor = nullptr;
            const BlockEdge* ceiling = &cart.edges[1];
            CollideHeroineWithCarts(&floor, nullptr, &ceiling);
            EXPECT_EQ(floor != nullptr, body ? c.bodyFloor : c.feetFloor) << (body ? "body" : "feet");
            EXPECT_EQ(ceiling, nullptr);
        }
    }
}

TEST_F(Collision, BalloonsAreFloorsWheneverTheHeroineIsAbove) {
    PlaceHeroine(1000, 1000);
    // A slot other than the first shows that the search goes on past empty balloons.
    BlockCell& balloon = Balloons[3];
    balloon.active = 1;
    balloon.edges[0] = MakeEdge(960, 1035, 1040, 1035);  // under her feet probes
    const BlockEdge *floor = nullptr, *wall = nullptr;
    EXPECT_EQ(CollideHeroineWithBalloons(&floor, &wall, nullptr), 1);
    EXPECT_EQ(floor, &balloon.edges[0]);
    EXPECT_EQ(wall, nullptr);
    balloon.active = 0;
    EXPECT_EQ(CollideHeroineWithBalloons(&floor, &wall, nullptr), 0);
    EXPECT_EQ(floor, nullptr);
}

TEST_F(Collision, OnlyPushableIceBlocksAreSolid) {
    ClearIceBlocks();
    const int32_t large = MakeLargeIce(500, 500);
    const int32_t small = MakeSmallIce(kNoOwnerEnemy, 700, 500);
    // A negative slot means no block was made. The assertion stops the test before such a value is
    // used as an index into IceBlocks.
    ASSERT_GE(large, 0);
    ASSERT_GE(small, 0);
    const ProbeCircle far{-900, -900, 1};
    const ProbeCircle feetOnLarge[2] = {{500, 455, 10}, far};
    const ProbeCircle head[2] = {far, far};
    const BlockEdge* floor = nullptr;
    EXPECT_EQ(CollideCirclesWithIce(feetOnLarge, head, &floor, nullptr, nullptr, far), 1);
    EXPECT_EQ(floor, &IceBlocks[large].edges[0]);
    // Nothing but the mode changes between the two calls, so the lost floor is due to the mode and
    // not to the block's place.
    IceBlocks[large].iceMode = IceMode::Kickable;
    EXPECT_EQ(CollideCirclesWithIce(feetOnLarge, head, &floor, nullptr, nullptr, far), 0);
    EXPECT_EQ(floor, nullptr);
}

}  // namespace
