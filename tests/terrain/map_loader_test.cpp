// The map file loader: cells by code, objects, sizes and bad files.
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain_fixture.hpp"

namespace {

// Writes short map texts to a temporary file, loads them and compares the global grid, map size,
// heroine start, carts and balloons with values worked out by hand. Cells are 80 pixels wide and
// high, so most expected positions are a column or row times 80 plus a fixed offset. Each test
// starts from the fixture's reset, but loads within one test share state: the grid is rebuilt,
// while carts and balloons add up. A load that fails returns -1, blanks the grid and leaves the
// previous size standing.
class MapLoader : public TerrainTest {};

// The angle is expected to follow from the stored ends, so their order matters: a side running
// down from (80, 0) to (80, 80) gives atan2(80, 0), a quarter turn. An unused edge, zero
// throughout, has angle 0.
void ExpectEdge(const BlockEdge& e, double x1, double y1, double x2, double y2) {
    EXPECT_DOUBLE_EQ(e.x1, x1);
    EXPECT_DOUBLE_EQ(e.y1, y1);
    EXPECT_DOUBLE_EQ(e.x2, x2);
    EXPECT_DOUBLE_EQ(e.y2, y2);
    EXPECT_DOUBLE_EQ(e.angle, std::atan2(y2 - y1, x2 - x1));
}

TEST_F(MapLoader, SizesFollowLineEndsAndTheLastLine) {
    struct Case {
        std::string text;
        int32_t lastRow, columns;
    };
    const std::vector<Case> cases = {
        {"##\n#-", 1, 2},
        {"###\r\n#-#", 1, 3},           // CR LF reads as a line feed
        {"#\xff###\n##", 0, 1},         // byte 255 ends the map
        {"##\n\n#-", 2, 2},              // an empty line inside the map is a line
        {std::string(350, '#'), 0, 300},  // bytes beyond the table are skipped
    };
    for (const Case& c : cases) {
        // Cuts the label to 20 bytes so that the line of 350 does not flood a failure message.
        SCOPED_TRACE(c.text.substr(0, 20));
        ASSERT_EQ(LoadMapText(c.text), 0);
        EXPECT_EQ(MapLastRow, c.lastRow);
        EXPECT_EQ(MapColumns, c.columns);
        EXPECT_EQ(MapWidthPx, c.columns * 80);
        EXPECT_EQ(MapHeightPx, (c.lastRow + 1) * 80);
    }
}

TEST_F(MapLoader, TwoLineMapHasAThinPlatformAtNinety) {
    ASSERT_EQ(LoadMapText("##\n#-"), 0);
    // A reference into the global grid, not a copy: another load in this test would change what it
    // reads.
    const BlockCell& p = CellAt(1, 1);
    EXPECT_EQ(p.kind, BlockKind::Plain);
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.solid, 1);
    EXPECT_DOUBLE_EQ(p.x, 80);
    EXPECT_DOUBLE_EQ(p.y, 80);
    EXPECT_EQ(p.column, 1);
    EXPECT_EQ(p.row, 1);
    EXPECT_DOUBLE_EQ(p.left, 80);
    EXPECT_DOUBLE_EQ(p.top, 80);
    EXPECT_DOUBLE_EQ(p.right, 160);
    EXPECT_DOUBLE_EQ(p.bottom, 90);
    // The single edge lies on the bottom of the box, 80 + 10 = 90, not on its top.
    ExpectEdge(p.edges[0], 80, 90, 160, 90);
    for (int i = 1; i < 4; ++i) ExpectEdge(p.edges[i], 0, 0, 0, 0);

    const BlockCell& wall = CellAt(0, 1);
    EXPECT_EQ(wall.kind, BlockKind::Wall);
    // A wall's edges come in the order top, bottom, left, right.
    ExpectEdge(wall.edges[0], 80, 0, 160, 0);
    ExpectEdge(wall.edges[1], 80, 80, 160, 80);
    ExpectEdge(wall.edges[2], 80, 0, 80, 80);
    ExpectEdge(wall.edges[3], 160, 0, 160, 80);

    // The line feed and the end of the file take a cell each, as empty cells.
    for (const BlockCell* c : {&CellAt(0, 2), &CellAt(1, 2)}) {
        EXPECT_EQ(c->active, 0);
        EXPECT_EQ(c->kind, BlockKind::Empty);
        EXPECT_EQ(c->image, -1);
        EXPECT_DOUBLE_EQ(c->right - c->left, 80);
        EXPECT_DOUBLE_EQ(c->bottom - c->top, 80);
    }
    EXPECT_DOUBLE_EQ(CellAt(1, 2).x, 160);
    EXPECT_EQ(CellAt(1, 3).row, 0);  // never reached: still zero
}

// Every code of the table: kind, flags, box size, edge count, behaviour and image.
TEST_F(MapLoader, EveryCodeMakesItsCell) {
    struct Case {
        char code;
        BlockKind kind;
        int active, triggered, solid, breakable;
        double width, height;
        int edges;
        int32_t behaviour, image;
    };
    using K = BlockKind;
    // Slopes are solid yet have a box of size zero, so their shape is in the edge alone; 'E', 'F',
    // 'e' and 'x' have no edge either. '*' shares the wall's image 1 but is neither solid nor
    // edged.
    const std::vector<Case> cases = {
        {'#', K::Wall, 1, 0, 1, 0, 80, 80, 4, 0, 1},   {'T', K::Plain, 1, 0, 1, 0, 80, 80, 4, 0, 0},
        {'M', K::Plain, 1, 0, 1, 0, 80, 80, 4, 34, 19}, {'+', K::Ice, 1, 0, 1, 1, 80, 80, 4, 0, 6},
        {'*', K::Plain, 1, 0, 0, 0, 80, 80, 0, 0, 1},  {'-', K::Plain, 1, 0, 1, 0, 80, 10, 1, 0, 2},
        {'v', K::Plain, 1, 0, 1, 0, 80, 10, 1, 32, 2}, {'r', K::Plain, 1, 1, 1, 0, 80, 40, 1, 5, 2},
        {'A', K::Plain, 1, 0, 1, 0, 80, 40, 4, 29, 3}, {'9', K::Plain, 1, 0, 1, 0, 80, 40, 4, 30, 4},
        {'7', K::Plain, 1, 0, 1, 0, 80, 40, 4, 31, 2}, {'!', K::Plain, 1, 0, 1, 0, 80, 40, 4, 36, 5},
        {'C', K::Slope, 1, 0, 1, 0, 0, 0, 1, 0, 15},   {'X', K::Slope, 1, 0, 1, 0, 0, 0, 1, 0, 16},
        {'W', K::Slope, 1, 0, 1, 0, 0, 0, 1, 0, 19},   {'c', K::Slope, 1, 0, 1, 0, 0, 0, 1, 0, 11},
        {'f', K::Slope, 1, 0, 1, 0, 0, 0, 1, 0, 10},   {'w', K::Slope, 1, 0, 1, 0, 0, 0, 1, 0, 17},
        {'z', K::Slope, 1, 0, 1, 0, 0, 0, 1, 0, 13},   {'E', K::Slope, 1, 0, 1, 0, 0, 0, 0, 0, 20},
        {'F', K::Slope, 1, 0, 1, 0, 0, 0, 0, 0, 14},   {'e', K::Slope, 1, 0, 1, 0, 0, 0, 0, 0, 18},
        {'x', K::Slope, 1, 0, 1, 0, 0, 0, 0, 0, 12},   {'~', K::Water, 1, 0, 0, 0, 320, 80, 0, 0, 30},
        {'>', K::Empty, 1, 0, 0, 0, 0, 0, 0, 0, 21},   {'<', K::Empty, 1, 0, 0, 0, 0, 0, 0, 0, 22},
        {'V', K::Empty, 1, 0, 0, 0, 0, 0, 0, 0, 23},   {'}', K::Empty, 1, 0, 0, 0, 0, 0, 0, 0, 24},
        {'t', K::Empty, 1, 0, 0, 0, 0, 0, 0, 0, 25},   {' ', K::Empty, 0, 0, 0, 0, 80, 80, 0, 0, -1},
        {'5', K::Empty, 0, 0, 0, 0, 80, 80, 0, 0, -1}, {'p', K::Empty, 0, 0, 0, 0, 80, 80, 0, 0, -1},
        {'_', K::Empty, 0, 0, 0, 0, 80, 80, 0, 0, -1}, {'o', K::Empty, 0, 0, 0, 0, 80, 80, 0, 0, -1},
    };
    // Paired with the numbers below by position: 'l' expects 6 and 'G', the last, 28. A code
    // inserted here needs its behaviour at the same place there.
    const std::string movers = "lRLudUDqiQInsNSyhbgYHBG";
    const int32_t moverBehaviours[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                       18, 19, 20, 21, 22, 23, 24, 24, 26, 27, 28};
    std::vector<Case> all = cases;
    for (size_t i = 0; i < movers.size(); ++i) {
        all.push_back({movers[i], K::Plain, 1, 1, 1, 0, 80, 10, 1, moverBehaviours[i], 2});
    }
    for (const Case& c : all) {
        SCOPED_TRACE(std::string("code ") + c.code);
        // Row 1, column 1 makes both offsets 80, so a cell left at the origin by mistake is
        // noticed. The space after the code keeps it away from the end of the file.
        ASSERT_EQ(LoadMapText(std::string("  \n ") + c.code + " "), 0);
        const BlockCell& cell = CellAt(1, 1);
        EXPECT_EQ(cell.kind, c.kind);
        EXPECT_EQ(cell.active, c.active);
        EXPECT_EQ(cell.triggered, c.triggered);
        EXPECT_EQ(cell.solid, c.solid);
        EXPECT_EQ(cell.breakable, c.breakable);
        EXPECT_DOUBLE_EQ(cell.width, c.width);
        EXPECT_DOUBLE_EQ(cell.height, c.height);
        EXPECT_DOUBLE_EQ(cell.right - cell.left, c.width);
        // A cell without a box keeps left at 0 instead of its column's 80.
        EXPECT_DOUBLE_EQ(cell.left, c.width ? 80 : 0);
        int edges = 0;
        // An edge counts when its two ends differ, so the zeroed spare entries drop out.
        for (const BlockEdge& e : cell.edges) edges += (e.x1 != e.x2 || e.y1 != e.y2) ? 1 : 0;
        EXPECT_EQ(edges, c.edges);
        EXPECT_EQ(cell.behaviour, c.behaviour);
        EXPECT_EQ(cell.image, c.image);
    }
}

TEST_F(MapLoader, SlopeAndLowEdgesLieWhereTheCodesSay) {
    // One code per column, so each x is the column times 80 and the y values show the shape. 'C'
    // ends at (80, 50) where 'X' begins, which makes the pair one long slope. It finishes at y 90,
    // the height of a flat 'z' rail one row further down (80 + 10).
    ASSERT_EQ(LoadMapText("CXWcfwzA"), 0);
    struct Case {
        int column;
        double x1, y1, x2, y2;
    };
    const std::vector<Case> cases = {
        {0, 0, 10, 80, 50},   {1, 80, 50, 160, 90},  {2, 160, 10, 240, 90}, {3, 240, 50, 320, 10},
        {4, 320, 90, 400, 50}, {5, 400, 90, 480, 10}, {6, 480, 10, 560, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        ExpectEdge(CellAt(0, c.column).edges[0], c.x1, c.y1, c.x2, c.y2);
    }
    const BlockCell& launcher = CellAt(0, 7);
    // The launcher's top edge lies 10 below the top of its cell, while its bottom edge is at the
    // full box height of 40.
    ExpectEdge(launcher.edges[0], 560, 10, 640, 10);
    ExpectEdge(launcher.edges[1], 560, 40, 640, 40);
    ExpectEdge(launcher.edges[2], 560, 10, 560, 40);
    ExpectEdge(launcher.edges[3], 640, 10, 640, 40);
}

TEST_F(MapLoader, WaterBoxIsFourCellsWideAndItsNeighboursKeepTheirCodes) {
    ASSERT_EQ(LoadMapText(" ~#-T"), 0);
    const BlockCell& water = CellAt(0, 1);
    EXPECT_DOUBLE_EQ(water.left, 80);
    // 80 + 4 * 80 = 400. The box reaches over columns 2 to 4, but those cells are still read from
    // their own codes.
    EXPECT_DOUBLE_EQ(water.right, 400);
    EXPECT_DOUBLE_EQ(water.bottom, 80);
    EXPECT_EQ(CellAt(0, 2).kind, BlockKind::Wall);
    EXPECT_EQ(CellAt(0, 3).image, 2);
    EXPECT_EQ(CellAt(0, 4).image, 0);
}

TEST_F(MapLoader, StartMarkPlacesTheHeroineAndTheLastOneWins) {
    std::string text;
    for (int r = 0; r < 5; ++r) text += "      \n";
    text += "   p  ";
    ASSERT_EQ(LoadMapText(text), 0);
    // The mark stands at column 3, row 5: x is the middle of the cell, 3 * 80 + 40 = 280, and y is
    // 40 above its top, 5 * 80 - 40 = 360.
    EXPECT_DOUBLE_EQ(PlayerStart.x, 280);
    EXPECT_DOUBLE_EQ(PlayerStart.y, 360);
    EXPECT_DOUBLE_EQ(Player.x, 280);
    EXPECT_DOUBLE_EQ(Player.y, 360);

    ASSERT_EQ(LoadMapText("p \n p"), 0);
    // The second mark, at column 1, row 1, gives (80 + 40, 80 - 40) and replaces the one from row
    // 0.
    EXPECT_DOUBLE_EQ(PlayerStart.x, 120);
    EXPECT_DOUBLE_EQ(PlayerStart.y, 40);
}

TEST_F(MapLoader, CartsTakeFreeSlotsUntilSixteen) {
    // The short first line moves the carts to row 1, so that their y depends on the row as well.
    ASSERT_EQ(LoadMapText("  \n" + std::string(17, '_')), 0);
    for (int i = 0; i < kCartSlots; ++i) EXPECT_EQ(Carts[i].active, 1);
    EXPECT_EQ(FindFreeCart(), -1);
    EXPECT_DOUBLE_EQ(Carts[15].x, 15 * 80 + 40);
    EXPECT_EQ(CellAt(1, 16).active, 0);  // the 17th makes nothing

    const BlockCell& cart = Carts[0];
    EXPECT_DOUBLE_EQ(cart.x, 40);
    EXPECT_DOUBLE_EQ(cart.y, 120);
    EXPECT_DOUBLE_EQ(cart.homeX, 40);
    EXPECT_DOUBLE_EQ(cart.homeY, 120);
    EXPECT_DOUBLE_EQ(cart.width, 160);
    EXPECT_DOUBLE_EQ(cart.height, 20);
    // The box is centred across x, 40 - 80 = -40 to 40 + 80 = 120, but hangs below y: from 120 +
    // 20 to 120 + 40.
    EXPECT_DOUBLE_EQ(cart.left, -40);
    EXPECT_DOUBLE_EQ(cart.top, 140);
    EXPECT_DOUBLE_EQ(cart.right, 120);
    EXPECT_DOUBLE_EQ(cart.bottom, 160);
    // A cart's edges are ordered top, left, right, bottom, unlike a wall's. The sides start at the
    // cart's y of 120, which is 20 above the top edge.
    ExpectEdge(cart.edges[0], -40, 140, 120, 140);
    ExpectEdge(cart.edges[1], -40, 120, -40, 160);
    ExpectEdge(cart.edges[2], 120, 120, 120, 160);
    ExpectEdge(cart.edges[3], -40, 160, 120, 160);
    EXPECT_DOUBLE_EQ(cart.scale, 1.0);
}

TEST_F(MapLoader, BalloonsAndReloadsAddBesideTheOldObjects) {
    ASSERT_EQ(LoadMapText(" o\no_"), 0);
    const BlockCell& b = Balloons[0];
    // A balloon keeps the top-left corner of its cell, column 1 giving 80, where a cart takes the
    // centre.
    EXPECT_DOUBLE_EQ(b.x, 80);
    EXPECT_DOUBLE_EQ(b.y, 0);
    EXPECT_DOUBLE_EQ(b.bottom, 10);
    EXPECT_DOUBLE_EQ(b.width, 80);
    ExpectEdge(b.edges[0], 80, 10, 160, 10);
    EXPECT_DOUBLE_EQ(Balloons[1].x, 0);
    EXPECT_DOUBLE_EQ(Balloons[1].y, 80);
    // A restart loads the same map again: objects are added, not replaced.
    ASSERT_EQ(LoadMapText(" o\no_"), 0);
    // Slots fill from 0 upwards, so the first free one equals the number loaded: twice two
    // balloons, and twice one cart below.
    EXPECT_EQ(FindFreeBalloon(), 4);
    EXPECT_EQ(FindFreeCart(), 2);
}

TEST_F(MapLoader, MissingFileClearsTheGridAndKeepsTheSize) {
    ASSERT_EQ(LoadMapText("###\n###"), 0);
    EXPECT_EQ(LoadBlockMapFile(TempMapPath("no-such.map").c_str()), -1);
    // The grid is blank although no file was read, while the size still describes the old map.
    EXPECT_EQ(CellAt(0, 0).active, 0);
    EXPECT_EQ(CellAt(1, 2).solid, 0);
    EXPECT_EQ(MapColumns, 3);
    EXPECT_EQ(MapLastRow, 1);
}

// An editor that ends the file with line ends (LF or CR LF, one or more) saves
// the same map: stage 1's, and a small one with its last line feed filling a cell.
TEST_F(MapLoader, LineEndsAtTheEndOfTheFileAreIgnored) {
    // Binary mode keeps the file's bytes as they are, line ends included.
    std::ifstream in(std::string(FROSTLINE_SOURCE_DIR) + "/content/blockmat/b-st0-0.map", std::ios::binary);
    const std::string stage1((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that failed to open gives an empty string, so this stops the test at the real
    // cause.
    ASSERT_FALSE(stage1.empty());
    for (const std::string& map : {stage1, std::string("#p_\n-o~")}) {
        ASSERT_EQ(LoadMapText(map), 0);
        // Held on the heap because the grid has at least 100 x 300 cells, a lot for the stack.
        const auto plain = std::make_unique<BlockGrid>(BlockMap);
        const int32_t columns = MapColumns, lastRow = MapLastRow;
        for (const char* ending : {"\n", "\r\n", "\n\n\n", "\r\n\r\n", "\r\n\n"}) {
            SCOPED_TRACE(testing::PrintToString(std::string(ending)));
            ASSERT_EQ(LoadMapText(map + ending), 0);
            EXPECT_EQ(MapColumns, columns);
            EXPECT_EQ(MapLastRow, lastRow);
            EXPECT_EQ(MapWidthPx, columns * 80);
            // Compares the whole table byte by byte, so a cell made by a stray line end shows up
            // even outside the map's size.
            EXPECT_EQ(std::memcmp(&BlockMap, plain.get(), sizeof BlockMap), 0);
        }
    }
}

// A map with no cell on its last line once the line ends at the end are
// dropped fails as a missing one: the grid is cleared, the old size stays.
TEST_F(MapLoader, MapsWithoutColumnsFailToLoad) {
    for (const std::string& text : std::vector<std::string>{"", "\n", "\r\n\r\n", "\n\n\n", "\xff##", "\n\xff"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        // A good map goes in before each bad one; otherwise the grid would already be blank from
        // the previous turn and the check on it would prove nothing.
        ASSERT_EQ(LoadMapText("###\n###"), 0);
        EXPECT_EQ(LoadMapText(text), -1);
        EXPECT_EQ(CellAt(0, 0).active, 0);
        EXPECT_EQ(MapColumns, 3);
        EXPECT_EQ(MapLastRow, 1);
        EXPECT_EQ(MapWidthPx, 240);
    }
}

TEST_F(MapLoader, OversizedMapsStayInsideTheTable) {
    std::string text;
    // Even rows hold carts and odd rows walls, so row 99, the last one checked, must be wall. Row
    // 0 alone has far more carts than the 16 slots.
    for (int r = 0; r < 130; ++r) text += std::string(320, r % 2 ? '#' : '_') + "\n";
    ASSERT_EQ(LoadMapText(text), 0);
    EXPECT_EQ(MapLastRow, kMapRows - 1);
    EXPECT_EQ(MapColumns, kMapColumnsMax);
    EXPECT_EQ(CellAt(99, 299).kind, BlockKind::Wall);
    EXPECT_EQ(FindFreeCart(), -1);
}

TEST_F(MapLoader, StageAndAreaChooseTheFile) {
    const auto dir = std::filesystem::path(TempMapPath("data"));
    // WriteMapFile opens the file without creating folders, so the folder has to exist first.
    std::filesystem::create_directories(dir / "blockmat");
    WriteMapFile("data/blockmat/b-st4-1.map", "#-");
    kit::SetDataDirectory(dir.string());
    // Both indices go into the file name unchanged: 4 and 1 select b-st4-1.map.
    StageIndex = 4;
    AreaIndex = 1;
    EXPECT_EQ(LoadBlockMap(), 0);
    EXPECT_EQ(MapColumns, 2);
    // No file was written for area 0, so this load has to fail.
    AreaIndex = 0;
    EXPECT_EQ(LoadBlockMap(), -1);
}

}  // namespace
