// Enemy update: removal, movement types, holds, dying.
#include <cmath>
#include <map>

#include "audio/sound_request.hpp"
#include "enemies/enemy_shots.hpp"
#include "play_fixture.hpp"
#include "terrain/ice_blocks.hpp"

namespace {

// The order matters: boxes are rebuilt from the positions the update has just set, and hit points
// are checked last. An enemy with hit points below zero therefore still runs its current state for
// one update, and its first dying movement comes in the next step.
void StepEnemies(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        UpdateEnemies();
        RefreshEnemyBoxes();
        KillSpentEnemies();
    }
}

// A floor of thick blocks whose surface lies at y = 170, with a one-block pit
// (column 5, its floor at y = 250) and a wall block at column 1.
const std::vector<std::string> kFloorMap = {
    "..........................",
    ".#........................",
    "TTTTT.TTTTTTTTTTTTTTTTTTTT",
    "TTTTTTTTTTTTTTTTTTTTTTTTTT",
};
// An enemy's y is its centre, so half its height comes off the surface: 170 - 32 = 138.
constexpr double kStandY = 170 - 32;  // a 64-high enemy standing on the floor

}  // namespace

using EnemyUpdate = PlayFixture;

// Distance is taken along x here, with the heroine to the right at the same height. The limit
// itself counts as too far: at x = 3799.9 the enemy stays, at 3800 its slot becomes free, whatever
// its state or hold.
TEST_F(EnemyUpdate, RemovedAt800PixelsInEveryState) {
    struct StateCase {
        int32_t state;
        int32_t holdKind;
    };
    const std::vector<StateCase> cases = {{EnemyState::Active, 0},
                                          {EnemyState::Held, HoldKind::InIce},
                                          {EnemyState::Held, HoldKind::Stunned},
                                          {EnemyState::Recovering, 0},
                                          {EnemyState::Dying, 0}};
    for (const StateCase& c : cases) {
        for (double distance : {799.9, 800.0}) {
            SCOPED_TRACE(::testing::Message() << "state " << c.state << " hold " << c.holdKind << " at " << distance);
            // Both tables are emptied for each distance, so the enemy is in slot 0 and its block
            // gets index 0, which the checks below read.
            ResetEnemiesState();
            ResetIceState();
            Enemy& e = AddEnemy(0, 3000, 3000, 1, ReactionKind::LargeIce);
            e.state = c.state;
            e.holdKind = c.holdKind;
            e.iceIndex = MakeLargeIce(3000, 3000);
            PutHeroine(3000 + distance, 3000);
            UpdateEnemies();
            // Comparing two truth values covers both outcomes in one line: at 799.9 both sides
            // must be false, at 800 both true.
            EXPECT_EQ(Enemies[0].state == EnemyState::Free, distance >= 800);
            EXPECT_EQ(IceBlocks[0].active, 1);  // the block itself stays
        }
    }
}

// Each touching foot reverses the walker. No touch leaves it going left at -3, one touch turns it
// right, and two touches cancel out, so it goes left again.
TEST_F(EnemyUpdate, WalkerTurnsOncePerTouchingFoot) {
    LoadMap(kFloorMap);
    struct TurnCase {
        const char* name;
        double x, y;
        double vx;
        uint8_t mirrored;
    };
    // Blocks are 80 pixels wide, so the wall block ends at x = 160 and the pit spans 400 to 480.
    // At x = 440 a 64-wide enemy fills 408 to 472, close enough for the feet to touch both pit
    // walls; at 380 its right edge, 412, hangs over the pit. At exactly kStandY the feet are clear
    // of the floor, and the extra 0.5 sinks them into it.
    const std::vector<TurnCase> cases = {
        {"open floor: both feet clear, walks left", 600, kStandY, -3, 0},
        {"left foot on the wall block", 160 + 32 + 10, kStandY, 3, 1},
        {"both feet on the pit walls", 440, 250 - 32, -3, 0},
        {"at the pit's edge, only the left foot on the floor", 380, kStandY + 0.5, 3, 1},
        {"both feet on the floor", 600, kStandY + 0.5, -3, 0},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEnemiesState();
        AddEnemy(0, c.x, c.y, 0, ReactionKind::LargeIce);
        PutHeroine(c.x + 300, 100);
        // Calls the movement of type 0 directly for slot 0, so the turn is seen without the rest
        // of UpdateEnemies.
        EnemyMovements[0](0);
        EXPECT_EQ(Enemies[0].vx, c.vx);
        EXPECT_EQ(Enemies[0].mirrored, c.mirrored);
        EXPECT_EQ(Enemies[0].flying, 0);
    }
}

// Ten frames at 3 pixels move the first walker 30 to the left, and ten gravity steps of 0.5 give
// the second a fall speed of 5. Both start well to the right of the pit, so neither can walk into
// it within 40 frames, and both stay within 800 pixels of the heroine, so neither is removed.
TEST_F(EnemyUpdate, WalkerWalksAtThreeAndFallsWithGravity) {
    LoadMap(kFloorMap);
    AddEnemy(0, 800, kStandY, 0, ReactionKind::LargeIce);
    AddEnemy(1, 1400, kStandY - 200, 0, ReactionKind::LargeIce);  // in the air
    PutHeroine(1000, 100);
    StepEnemies(10);
    EXPECT_EQ(Enemies[0].x, 800 - 30);
    EXPECT_NEAR(Enemies[0].y, kStandY, 0.5);
    EXPECT_EQ(Enemies[1].vy, 5.0);  // +0.5 a frame
    StepEnemies(30);
    // 12 is the fastest fall. At 0.5 a frame it is reached after 24 frames and about 150 pixels,
    // so the 200-pixel drop ends well within the 40 frames run.
    EXPECT_LE(Enemies[1].vy, 12.0);
    EXPECT_NEAR(Enemies[1].y, kStandY, 0.5);  // landed
}

// Jumps are expected at counters 100, 220 and 340. The next would be due at 460, beyond the 400
// frames run, and the third jump still has time to land.
TEST_F(EnemyUpdate, HopperLeavesTheGroundEvery120FramesAndLands) {
    LoadMap(kFloorMap);
    AddEnemy(0, 800, kStandY, 8, ReactionKind::LargeIce);
    PutHeroine(1000, 100);
    std::vector<int32_t> jumps;
    int32_t landings = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // The values are taken before the step, so a jump is recorded under the counter its frame
        // began with, and a change of jumping shows as a takeoff or a landing.
        const int32_t counter = Enemies[0].moveCounter;
        const double y = Enemies[0].y;
        const int32_t jumping = Enemies[0].jumping;
        StepEnemies();
        if (jumping == 0 && Enemies[0].jumping == 1) {
            jumps.push_back(counter);
            // Off at the jump speed (minus one step of gravity when the feet
            // were clear of the floor that frame).
            EXPECT_LE(Enemies[0].y, y - 13.5);
        }
        if (jumping == 1 && Enemies[0].jumping == 0) {
            ++landings;
            // The comparison is exact: a landing must put the enemy back on its standing height,
            // or repeated hops would drift.
            EXPECT_EQ(Enemies[0].y, kStandY);
        }
    }
    EXPECT_EQ(jumps, (std::vector<int32_t>{100, 220, 340}));
    EXPECT_EQ(landings, 3);
    EXPECT_EQ(Enemies[0].mirrored, 1);  // faces the heroine on its right
}

// Records, for each frame that starts shot groups, the move counter at its beginning and how many
// groups became busy. Type 10 repeats every 120 counts: one group at 0, one at 50 and two at 100,
// then the same at 120, 170 and 220.
TEST_F(EnemyUpdate, FiringTypesStartGroupsOnTheirPhases) {
    LoadMap(kFloorMap);
    struct FireCase {
        int32_t moveType;
        int frames;
        std::map<int32_t, int> startsAtCounter;
    };
    const std::vector<FireCase> cases = {
        {10, 240, {{0, 1}, {50, 1}, {100, 2}, {120, 1}, {170, 1}, {220, 2}}},
        {7, 700, {{100, 1}, {400, 1}}},
        {5, 1000, {{100, 1}, {1000, 0}}},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(c.moveType);
        ResetEnemiesState();
        AddEnemy(0, 800, kStandY, c.moveType, ReactionKind::LargeIce);
        PutHeroine(900, 100);
        std::map<int32_t, int> starts;
        for (int frame = 0; frame < c.frames; ++frame) {
            const int32_t counter = Enemies[0].moveCounter;
            const int32_t before = EnemyShotGroupsBusy;
            StepEnemies();
            // Frames without a change leave no entry, so the map lists the firing frames alone and
            // an unexpected shot fails the comparison too.
            if (EnemyShotGroupsBusy != before) starts[counter] = EnemyShotGroupsBusy - before;
        }
        std::map<int32_t, int> expected;
        // A count of 0 in the table means that no group starts there. Such entries are dropped,
        // because starts never holds a zero.
        for (const auto& [counter, n] : c.startsAtCounter) {
            if (n > 0) expected[counter] = n;
        }
        EXPECT_EQ(starts, expected);
        const EnemyShotGroup& first = EnemyShotGroups[0];
        EXPECT_EQ(first.ownerEnemy, 0);
        EXPECT_EQ(first.patternKind, c.moveType == 5 ? ShotPattern::Spiral : ShotPattern::Aimed);
    }
}

// Types 1 to 4 bob up and down, with a height of 3 or 5; types 6 and 9 sway sideways with vy at 0.
// The counters are a quarter of the way through each wave, where the sine peaks and the full
// strength shows: 60 of 240, 45 of 180, and 150 - 120 = 30 of 120.
TEST_F(EnemyUpdate, FloatersAndSwayersFollowTheirWaves) {
    struct WaveCase {
        int32_t moveType;
        int32_t counter;
        double vx, vy;
    };
    const double s = std::sin(60 * 6.28318526 / 240);
    const std::vector<WaveCase> cases = {
        {1, 60, 7, 3 * s},  {2, 60, 7, 5 * s},  {3, 60, -3, 3 * s}, {4, 60, -3, 5 * s},
        {6, 45, 3 * std::sin(45 * 6.28318526 / 180), 0}, {9, 150, 3 * std::sin(30 * 6.28318526 / 120), 0},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(c.moveType);
        Enemy& e = AddEnemy(0, 800, 300, c.moveType, ReactionKind::LargeIce);
        // 7 is a marker speed: types 1 and 2 must leave vx alone, while the others overwrite it.
        e.vx = 7;
        e.moveCounter = c.counter;
        EnemyMovements[c.moveType](0);
        EXPECT_DOUBLE_EQ(e.vx, c.vx);
        EXPECT_DOUBLE_EQ(e.vy, c.vy);
        EXPECT_EQ(e.flying, 1);
        // Four pictures of six counts each: counter 60 gives 12 / 6 = 2, 45 gives 21 / 6 = 3, and
        // 150 gives 6 / 6 = 1.
        EXPECT_EQ(e.animFrame, (c.counter % 24) / 6);
    }
}

// The state is counted after each step, so a step that changes it counts for the new state. The
// full run is 60 + 61 + 1 = 122 updates; the limit of 500 ends the loop if the enemy never becomes
// active again.
TEST_F(EnemyUpdate, StunLasts60FramesAndRecovery61) {
    Enemy& e = AddEnemy(0, 800, 300, 1, ReactionKind::Armoured, 50);
    PutHeroine(900, 300);
    StunEnemy(e, 20);
    EXPECT_EQ(e.hitPoints, 30);
    std::map<int32_t, int> framesIn;
    int updates = 0;
    while (e.state != EnemyState::Active && updates < 500) {
        StepEnemies();
        ++framesIn[e.state];
        ++updates;
    }
    EXPECT_EQ(framesIn[EnemyState::Held], 60);
    EXPECT_EQ(framesIn[EnemyState::Recovering], 61);
    EXPECT_EQ(framesIn[EnemyState::Active], 1);
}

TEST_F(EnemyUpdate, IceHoldFollowsTheBlockUntilItIsGone) {
    Enemy& e = AddEnemy(0, 800, 300, 1, ReactionKind::LargeIce);
    PutHeroine(900, 300);
    e.state = EnemyState::Held;
    e.holdKind = HoldKind::InIce;
    e.iceIndex = MakeLargeIce(820, 310);
    StepEnemies();
    EXPECT_EQ(e.x, 820.0);
    EXPECT_EQ(e.state, EnemyState::Held);
    // The hold has no timer to wait for here: the next step finds the block inactive and starts
    // the recovery.
    IceBlocks[e.iceIndex].active = 0;
    StepEnemies();
    EXPECT_EQ(e.state, EnemyState::Recovering);
    // No block at all (the ice table was full) counts as gone.
    e.state = EnemyState::Held;
    // holdKind is still InIce from above, so the index alone makes the difference. -1 names no
    // entry of the ice table.
    e.iceIndex = -1;
    StepEnemies();
    EXPECT_EQ(e.state, EnemyState::Recovering);
}

// The hit leaves 10 - 20 = -10 hit points, but the enemy is held until KillSpentEnemies at the end
// of the step. The next step starts the dying movement: a hop at -5, a sound and a turn angle.
TEST_F(EnemyUpdate, DyingEnemyHopsThenTumblesThroughTheFloor) {
    LoadMap(kFloorMap);
    Enemy& e = AddEnemy(0, 800, kStandY, 0, ReactionKind::Armoured, 10);
    PutHeroine(900, 100);
    StunEnemy(e, 20);  // a hit: stateTimer 0, hit points -10
    StepEnemies();     // held one frame, then found dead
    ASSERT_EQ(e.state, EnemyState::Dying);
    const double y0 = e.y;
    StepEnemies();
    EXPECT_EQ(e.vy, -5.0);
    EXPECT_EQ(e.y, y0 - 5);
    EXPECT_EQ(SoundRequest[11].SoundRequested, 1);
    EXPECT_GE(e.angle, -6.28318526);
    EXPECT_LE(e.angle, 6.28318526);
    const double angle = e.angle;
    StepEnemies(100);
    EXPECT_EQ(e.state, EnemyState::Dying);
    EXPECT_EQ(e.vy, 12.0);
    EXPECT_GT(e.y, 300.0);  // fell through the floor
    // The angle is set once, when dying starts, and must not be set again in later frames.
    EXPECT_EQ(e.angle, angle);
}

// The limit lies below zero, not at it. Other tests depend on this: AddEnemy gives 0 hit points by
// default, and those enemies must survive KillSpentEnemies.
TEST_F(EnemyUpdate, ZeroHitPointsIsAliveBelowZeroDies) {
    const std::vector<int32_t> states = {EnemyState::Active, EnemyState::Held, EnemyState::Recovering};
    for (int32_t state : states) {
        for (int32_t hp : {0, -1}) {
            ResetEnemiesState();
            Enemy& e = AddEnemy(0, 800, 300, 1, ReactionKind::SmallIce, hp);
            e.state = state;
            KillSpentEnemies();
            EXPECT_EQ(e.state, hp < 0 ? EnemyState::Dying : state);
        }
    }
}

TEST_F(EnemyUpdate, FindFreeEnemySlotIsLowestOrNone) {
    // Filling the table first proves the -1 answer. Freeing two slots then shows that the lower
    // one is chosen.
    for (int i = 0; i < kEnemySlots; ++i) Enemies[i].state = EnemyState::Active;
    EXPECT_EQ(FindFreeEnemySlot(), -1);
    Enemies[77].state = EnemyState::Free;
    Enemies[90].state = EnemyState::Free;
    EXPECT_EQ(FindFreeEnemySlot(), 77);
}
