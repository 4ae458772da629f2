// The placement file reader and the spawner.
#include <cmath>
#include <string>

#include "play_fixture.hpp"

namespace {

// Two lines come before the rows. Two columns are headed x, the second and the fifth, and neither
// is the position: that comes from col and row. Height stands before width.
const std::string kHeader = "slot,x,move,image,x,col,row,hp,h,w,kind\n// stage 1\n";
const std::string kRow = "1,0,8,3,0,3,2,10,48,40,1\n";

// -1 in an expected value means that the reader never wrote that field, so it still holds what
// ClearEnemyPlacements put there.
struct ReaderCase {
    const char* name;
    std::string bytes;
    int filledRows;        // entries whose slot column was read
    int32_t firstSlot;     // entry 0
    int32_t firstKind;
    int32_t firstMoveType;
    int32_t secondSlot;    // entry 1
};

// Looks for the text anywhere in a line, so the log may add more around it.
bool HasLogLine(const char* text) {
    for (const std::string& line : kit::DebugLogLines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

using PlacementReader = PlayFixture;

TEST_F(PlacementReader, ReadsRowsAsWrittenIncludingTheirQuirks) {
    std::string manyRows;
    // One row more than the table's 512 entries, so the last must be dropped without writing past
    // the end.
    for (int i = 0; i < 513; ++i) manyRows += std::to_string(i % 128) + ",0,1,0,0,1,1,5,64,64,0\n";
    const std::string field64 = std::string(63, ' ') + "7";
    // Fields are counted across line ends, so a lost or extra field shifts all that follow. In the
    // boss guard case the comment discards the unfinished 1 and its own line end, so 5 becomes the
    // kind and 6 the next entry's slot. In the 64-character case the field is complete before its
    // comma, which then ends an empty field: the move type reads 0, the kind 40, and the final 1
    // opens a second entry.
    const std::vector<ReaderCase> cases = {
        {"header only", kHeader, 0, -1, -1, -1, -1},
        {"header without its line feeds", "only one line", 0, -1, -1, -1, -1},
        {"one row", kHeader + kRow, 1, 1, 1, 8, -1},
        {"carriage returns", kHeader + "1,0,8,3,0,3,2,10,48,40,1\r\n", 1, 1, 1, 8, -1},
        {"missing last line feed drops the kind", kHeader + "1,0,8,3,0,3,2,10,48,40,1", 1, 1, -1, 8, -1},
        {"end of file inside a row", kHeader + "1,0,8", 1, 1, -1, -1, -1},
        {"comment after the last number takes the next line's first field",
         kHeader + "1,0,8,3,0,3,2,10,48,40,1 / boss guard\n5,6,7,8\n", 2, 1, 5, 8, 6},
        {"comment lines between rows", kHeader + "/ first\n" + kRow + "// second\n" + kRow, 2, 1, 1, 8, 1},
        {"a comment drops the field read so far", kHeader + "12/x\n1,0,8,3,0,3,2,10,48,40,1\n", 1, 1, 1, 8, -1},
        {"a 63-character field is one field", kHeader + std::string(62, ' ') + "7,0,8,3,0,3,2,10,48,40,1\n",
         1, 7, 1, 8, -1},
        {"a 64-character field ends before its comma", kHeader + field64 + ",0,8,3,0,3,2,10,48,40,1\n",
         2, 7, 40, 0, 1},
        {"byte 0xFF ends the file", kHeader + kRow + "\xFF" + kRow, 1, 1, 1, 8, -1},
        {"fields without digits read 0", kHeader + "x,0,,3,0,3,2,10,48,40,+\n", 1, 0, 0, 0, -1},
        {"513 rows are cut to 512", kHeader + manyRows, 512, 0, 0, 1, 1},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearEnemyPlacements();
        kit::ClearDebugLog();
        LoadEnemyPlacementsFile(WriteFile("e.str", c.bytes).c_str());
        int filled = 0;
        // An entry counts as filled once its slot is no longer -1, even if the rest of its row is
        // missing.
        for (const EnemyPlacement& p : EnemyPlacements) filled += p.slot != -1;
        EXPECT_EQ(filled, c.filledRows);
        EXPECT_EQ(EnemyPlacements[0].slot, c.firstSlot);
        EXPECT_EQ(EnemyPlacements[0].kind, c.firstKind);
        EXPECT_EQ(EnemyPlacements[0].moveType, c.firstMoveType);
        EXPECT_EQ(EnemyPlacements[1].slot, c.secondSlot);
        EXPECT_FALSE(HasLogLine("enemy read error"));
    }
}

// Uses a different value for nearly every column, so a swapped pair shows. The slot is read with
// its leading space and minus sign. Column and row become the centre of an 80-pixel block: 3 * 80
// + 40 = 280 and 2 * 80 + 40 = 200.
TEST_F(PlacementReader, StoresEveryColumnWhereItBelongs) {
    ClearEnemyPlacements();
    LoadEnemyPlacementsFile(WriteFile("e.str", kHeader + " -3,99,8,3,77,3,2,10,48,40,2\n").c_str());
    const EnemyPlacement& p = EnemyPlacements[0];
    EXPECT_EQ(p.slot, -3);
    EXPECT_EQ(p.moveType, 8);
    EXPECT_EQ(p.imageSet, 3);
    EXPECT_EQ(p.x, 280.0);  // column 3
    EXPECT_EQ(p.y, 200.0);  // row 2
    EXPECT_EQ(p.hitPoints, 10);
    EXPECT_EQ(p.height, 48.0);  // height comes before width
    EXPECT_EQ(p.width, 40.0);
    EXPECT_EQ(p.kind, 2);
}

TEST_F(PlacementReader, ShortRowKeepsTheEmptyMarkerInItsOtherColumns) {
    ClearEnemyPlacements();
    // The file ends right after the 5, with no comma to complete the field, so the block column is
    // never stored and x stays NaN.
    LoadEnemyPlacementsFile(WriteFile("e.str", kHeader + "4,0,1,2,0,5").c_str());
    EXPECT_EQ(EnemyPlacements[0].imageSet, 2);
    EXPECT_TRUE(std::isnan(EnemyPlacements[0].x));
    EXPECT_EQ(EnemyPlacements[0].hitPoints, -1);
    // Such an entry never spawns, wherever the heroine stands.
    SpawnEnemies();
    EXPECT_EQ(Enemies[4].state, EnemyState::Free);
}

// The log line and the untouched table are both needed: a missing file is reported, but no entry
// may look filled.
TEST_F(PlacementReader, MissingFileLogsAndLeavesTheTableEmpty) {
    ClearEnemyPlacements();
    kit::ClearDebugLog();
    LoadEnemyPlacementsFile((dir_ / "absent.str").string().c_str());
    EXPECT_TRUE(HasLogLine("enemy read error"));
    for (const EnemyPlacement& p : EnemyPlacements) ASSERT_EQ(p.slot, -1);
}

using Spawner = PlayFixture;

// Both ends of the ring are excluded: 500 and 1200 spawn nothing, 500.5 and 1199.5 do. The
// placement lies straight above the heroine, so the distance here comes from y alone.
TEST_F(Spawner, SpawnsOnlyStrictlyInsideTheRing) {
    struct RingCase {
        double distance;
        bool spawns;
    };
    const std::vector<RingCase> cases = {
        {0, false}, {499.5, false}, {500, false}, {500.5, true}, {1199.5, true}, {1200, false}, {1500, false}};
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.distance);
        ResetEnemiesState();
        PutHeroine(2000, 2000);
        EnemyPlacement& p = EnemyPlacements[0];
        // The fields run x, y, width, height, image set, slot, move type, hit points, kind, which
        // is not the column order of the file.
        p = EnemyPlacement{2000, 2000 - c.distance, 64, 48, 1, 9, 0, 30, 2};
        SpawnEnemies();
        EXPECT_EQ(Enemies[9].state, c.spawns ? EnemyState::Active : EnemyState::Free);
    }
}

// The shapes are built around the centre: left edge 2600 - 32 = 2568, bottom 2000 + 24 = 2024. The
// right foot sits on the right edge, 2632, one radius above the bottom: 2024 - 15 = 2009.
TEST_F(Spawner, FillsTheRecordFromThePlacement) {
    PutHeroine(2000, 2000);
    EnemyPlacements[3] = EnemyPlacement{2600, 2000, 64, 48, 4, 17, 10, 30, 2};
    SpawnEnemies();
    const Enemy& e = Enemies[17];
    EXPECT_EQ(e.state, EnemyState::Active);
    EXPECT_EQ(e.hitPoints, 30);
    EXPECT_EQ(e.moveType, 10);
    EXPECT_EQ(e.imageSet, 4);
    EXPECT_EQ(e.kind, ReactionKind::Armoured);
    EXPECT_EQ(e.boxLeft, 2568.0);
    EXPECT_EQ(e.boxBottom, 2024.0);
    EXPECT_EQ(e.footRight.x, 2632.0);
    EXPECT_EQ(e.footRight.y, 2009.0);
    EXPECT_EQ(e.footRight.radius, 15.0);
    EXPECT_EQ(e.bodyCircle.radius, 20.0);
    EXPECT_EQ(e.mirrored, 0);
}

// Both placements are inside the ring, at 700 and 600 pixels, and both want slot 5. The first in
// the table takes it although the second is nearer, and the second must not overwrite a live
// enemy.
TEST_F(Spawner, SharedSlotGoesToTheEarlierPlacementAndRespawnsAfterRemoval) {
    PutHeroine(2000, 2000);
    EnemyPlacements[0] = EnemyPlacement{2700, 2000, 64, 64, 0, 5, 0, 10, 0};
    EnemyPlacements[1] = EnemyPlacement{2600, 2000, 64, 64, 1, 5, 1, 20, 1};
    SpawnEnemies();
    EXPECT_EQ(Enemies[5].x, 2700.0);
    Enemies[5].hitPoints = 3;
    // Far away the enemy is removed; back in range it comes again, whole.
    PutHeroine(3600, 2000);
    // The heroine is now 3600 - 2700 = 900 pixels away, past the removal distance of 800, so the
    // slot is freed and can be filled again.
    UpdateEnemies();
    EXPECT_EQ(Enemies[5].state, EnemyState::Free);
    PutHeroine(2000, 2000);
    SpawnEnemies();
    // 10 comes from the placement: neither the 3 left before removal nor the second placement's
    // 20.
    EXPECT_EQ(Enemies[5].hitPoints, 10);
}
