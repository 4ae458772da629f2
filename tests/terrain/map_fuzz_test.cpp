// Random map files never make the loader or the terrain passes leave their tables.
#include <random>
#include <string>

#include "terrain/block_behaviours.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain/collision.hpp"
#include "terrain_fixture.hpp"

namespace {

// Feeds the loader 300 random byte strings, then runs the block, cart, balloon and collision
// passes over the tables each one leaves. Beyond the return code and the map size nothing is
// compared: the passes succeed by finishing. The generator has a fixed seed, so a failing turn can
// be found again by its number, while carts and balloons carry over from turn to turn.
class MapFuzz : public TerrainTest {};

// Mostly map codes and line feeds, with any byte now and then.
std::string RandomMapBytes(std::mt19937& rng) {
    static const std::string codes = "#TM+*-vrA97!CXWcfwzEFex~><V}tplRLudUDqiQInsNSyhbgYHBG_o \n\r";
    std::uniform_int_distribution<int> length(0, 40000);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(codes.size()) - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> mode(0, 9);
    std::string bytes(static_cast<size_t>(length(rng)), ' ');
    // Three maps in ten get no forced line feeds, so their lines average some 60 bytes instead of
    // about eight.
    const bool longLines = mode(rng) < 3;
    for (char& b : bytes) {
        const int m = mode(rng);
        if (m == 0) {
            // One byte in about 2560 comes out as 255, which ends the map early.
            b = static_cast<char>(anyByte(rng));
        } else if (m == 1 && !longLines) {
            b = '\n';
        } else {
            b = codes[static_cast<size_t>(pick(rng))];
        }
    }
    return bytes;
}

TEST_F(MapFuzz, RandomFilesLoadAndRunInsideTheTables) {
    std::mt19937 rng(20240611);
    const std::string path = TempMapPath("fuzz.map");
    const ProbeCircle far{-9e9, 9e9, 5};
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        WriteMapFile("fuzz.map", RandomMapBytes(rng));
        // Clearing on each tenth turn lets objects pile up in between, so loads also meet full
        // tables.
        if (i % 10 == 0) ClearCartsAndBalloons();
        // A file without a cell on its last line fails and keeps the old size.
        const int32_t loaded = LoadBlockMapFile(path.c_str());
        ASSERT_TRUE(loaded == 0 || loaded == -1);
        ASSERT_GE(MapColumns, 0);
        ASSERT_LE(MapColumns, kMapColumnsMax);
        ASSERT_GE(MapLastRow, 0);
        ASSERT_LT(MapLastRow, kMapRows);
        // After a failed load these are still the old sizes. The margin of 1000 puts her outside
        // the map at times.
        std::uniform_real_distribution<double> x(-1000, MapWidthPx + 1000.0), y(-1000, MapHeightPx + 1000.0);
        Player.x = x(rng);
        Player.y = y(rng);
        UpdatePlayerShapes();
        for (int frame = 0; frame < 3; ++frame) {
            UpdateBlocks();
            UpdateCarts();
            UpdateBalloons();
        }
        const ProbeCircle feet[2] = {Player.feetProbeLeft, Player.feetProbeRight};
        const ProbeCircle head[2] = {Player.headProbeLeft, Player.headProbeRight};
        const BlockEdge *floor, *wall, *ceiling;
        CollideCirclesWithMap(feet, head, 2, &floor, &wall, &ceiling, 1500, 1500, Player.bodyProbe,
                              Player.x, Player.y);
        // 9e9 does not fit a 32-bit integer and lies millions of cells outside the table.
        CollideCirclesWithMap(feet, head, 2, &floor, &wall, &ceiling, 1500, 1500, far, far.x, far.y);
        CollideHeroineWithCarts(&floor, &wall, &ceiling);
        CollideHeroineWithBalloons(&floor, &wall, &ceiling);
        ProbeMapSolid(Player.x, Player.y, Player.bodyProbe);
    }
}

}  // namespace
