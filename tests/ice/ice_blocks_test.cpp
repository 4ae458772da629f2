// Ice blocks: growth, melting, push, kick, carry, and their contacts with
// cells, enemies and enemy shots.
#include <cmath>

#include "audio/sound_request.hpp"
#include "core/run_stats.hpp"
#include "enemies/enemy_shots.hpp"
#include "enemies/play_fixture.hpp"
#include "terrain/ice_blocks.hpp"

namespace {

// Floor surface at y = 410; a breakable ice cell at column 2 and a wall block
// at column 12, both in row 4 (y 320..400).
const std::vector<std::string> kIceMap = {
    "....................",
    "....................",
    "....................",
    "....................",
    "..+.........#.......",
    "TTTTTTTTTTTTTTTTTTTT",
};
// Positions are block centres and a small block is 40 high, so its bottom edge meets the floor at
// 390 + 20 = 410.
constexpr double kRestY = 410 - 20;  // a small block resting on the floor

// Blocks move first and contacts are worked out from their new places. Nothing else runs, so
// heroine and enemies stay where a test puts them unless a contact changes them.
void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        UpdateIceBlocks();
        UpdateIceContacts();
    }
}

}  // namespace

// Sets up ice tests with the camera at the origin and the heroine parked at (100, 100), away from
// the blocks. Tests place her by hand next to a block when they want a push, kick or pickup.
class IceBlocksTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Camera = {0, 0};
        PutHeroine(100, 100);
    }
    // A small block dropped at x that has come to rest on the floor. (Dropped
// exactly over a cell boundary it would fall through: floor edges do not
// count at their end points.)
    int32_t RestingSmallBlock(double x, int32_t owner = kNoOwnerEnemy) {
        // Dropped 30 pixels above its resting height, the block gets 30 frames to grow, fall and
        // settle. The check after that reports a block that fell through before the test builds on
        // it.
        const int32_t i = MakeSmallIce(owner, x, kRestY - 30);
        Frame(30);
        EXPECT_NEAR(IceBlocks[i].y, kRestY, 0.5);
        return i;
    }
};

TEST_F(IceBlocksTest, MakersFillTheSlotAndCount) {
    // The table is filled from slot 0 up. A large block is 80 wide, so centre 400 gives sides at
    // 360 and 440; a small one is 40 wide.
    const int32_t large = MakeLargeIce(400, 200);
    const int32_t small = MakeSmallIce(7, 500, 200);
    ASSERT_EQ(large, 0);
    ASSERT_EQ(small, 1);
    const BlockCell& l = IceBlocks[large];
    EXPECT_EQ(l.iceMode, IceMode::Pushable);
    EXPECT_EQ(l.behaviour, 3);
    EXPECT_EQ(l.left, 360.0);
    EXPECT_EQ(l.edges[2].x1, 440.0);  // right side
    EXPECT_DOUBLE_EQ(l.edges[2].angle, std::atan2(1.0, 0.0));
    EXPECT_EQ(l.blendValue, 200);
    const BlockCell& s = IceBlocks[small];
    EXPECT_EQ(s.iceMode, IceMode::Kickable);
    EXPECT_EQ(s.ownerEnemy, 7);
    EXPECT_EQ(s.right - s.left, 40.0);
    EXPECT_EQ(s.edges[0].x2, 0.0);
    EXPECT_EQ(Stats.ice_blocks_made, 2);
    EXPECT_EQ(SoundRequest[17].SoundRequested, 1);
    // A full table makes nothing.
    for (BlockCell& b : IceBlocks) b.active = 1;
    // With each slot marked active the makers return -1, which callers must not use as an index.
    EXPECT_EQ(MakeLargeIce(0, 0), -1);
    EXPECT_EQ(MakeSmallIce(kNoOwnerEnemy, 0, 0), -1);
}

TEST_F(IceBlocksTest, GrowsOverFiveFramesShakesThenMeltsAt401) {
    const int32_t i = MakeLargeIce(400, 200);
    BlockCell& b = IceBlocks[i];
    std::vector<double> scales;
    for (int frame = 0; frame < 6; ++frame) {
        // The scale is noted before the frame runs, so the first entry is that of a new block. It
        // gains 0.14 a frame: 0.3 + 5 * 0.14 = 1.0, and the sixth frame adds nothing.
        scales.push_back(b.scale);
        Frame();
    }
    const std::vector<double> expected = {0.3, 0.44, 0.58, 0.72, 0.86, 1.0};
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(scales[k], expected[k], 1e-9);
    EXPECT_NEAR(b.scale, 1.0, 1e-9);  // stops growing
    while (b.timer < 299) Frame();
    for (int frame = 0; frame < 100; ++frame) {
        // Shaking goes by the timer's value after the frame, two frames each way: 300 and 301 give
        // +2, 302 and 303 give -2. Four frames cancel out, so after 100 the block is back near x =
        // 400.
        const int32_t t = b.timer + 1;
        Frame();
        EXPECT_EQ(b.vx, (t % 4 == 0 || t % 4 == 1) ? 2.0 : -2.0);
    }
    EXPECT_NEAR(b.x, 400, 2.0);
    while (b.timer < 401) {
        Frame();
        ASSERT_EQ(b.active, 1);
    }
    Frame();  // timer 401 before the increment: melts
    EXPECT_EQ(b.active, 0);
    EXPECT_EQ(CountEffects(EffectIceShard), 6);
}

TEST_F(IceBlocksTest, PushStepRunsOncePerActiveBlock) {
    struct PushCase {
        int blocks;
        double playerVx;
        double blockVx;
    };
    // The second block stands 300 pixels away and is not touched, yet its being active changes the
    // first one's push: 0.1 and 0.05 become 0.15 for both heroine and block.
    const std::vector<PushCase> cases = {{1, 0.1, 0.05}, {2, 0.15, 0.15}};
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.blocks);
        ResetIceState();
        const int32_t a = MakeLargeIce(500, 300);
        if (c.blocks == 2) MakeLargeIce(800, 300);
        Frame(5);  // grown
        PutHeroine(430, 300);
        Player.vx = 0;
        Hold(ActionRight);
        // A timer of 100 lies after the growth and well before the shaking near 300. Even 120
        // frames later it is about 221, so the speeds measured come from pushing alone.
        IceBlocks[a].timer = 100;
        Frame();
        EXPECT_NEAR(Player.vx, c.playerVx, 1e-9);
        EXPECT_NEAR(IceBlocks[a].vx, c.blockVx, 1e-9);
        // Kept pushing, the block never passes 3 pixels a frame.
        double fastest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            // She is put back 70 pixels left of the block's centre on each frame to keep the
            // contact, since the block moves away from her.
            PutHeroine(IceBlocks[a].x - 70, 300);
            Frame();
            fastest = std::max(fastest, IceBlocks[a].vx);
        }
        EXPECT_LE(fastest, 3.0);
        EXPECT_GT(fastest, 2.9);
        Hold(ActionRight, false);
    }
}

TEST_F(IceBlocksTest, WalkingIntoASmallBlockKicksItAtTenPixelsAFrame) {
    LoadMap(kIceMap);
    for (const double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        ResetIceState();
        const int32_t i = RestingSmallBlock(600);
        // For side 1 she stands at 570 and kicks right; for side -1 she stands at 630 and kicks
        // left.
        PutHeroine(600 - side * 30, kRestY);
        Frame();
        BlockCell& b = IceBlocks[i];
        EXPECT_EQ(b.speed, side * 10);
        EXPECT_EQ(SoundRequest[8].SoundRequested, 1);
        for (int frame = 0; frame < 5; ++frame) {
            const double x = b.x;
            Frame();
            EXPECT_EQ(b.x, x + side * 10);
        }
        // Once kicked it is never picked up.
        PutHeroine(b.x - 30, kRestY);
        Hold(ActionAttack);
        Frame();
        EXPECT_EQ(b.iceMode, IceMode::Kickable);
        EXPECT_EQ(Player.carryingIce, 0);
        Hold(ActionAttack, false);
    }
}

TEST_F(IceBlocksTest, CarriedThirtyPixelsInFrontDroppedAndPickedUpAgain) {
    LoadMap(kIceMap);
    const int32_t i = RestingSmallBlock(600);
    BlockCell& b = IceBlocks[i];
    PutHeroine(570, kRestY);
    // Attack is held before she touches the block. That decides between picking it up and kicking
    // it, as the same contact without attack is a kick.
    Hold(ActionAttack);
    Frame();
    EXPECT_EQ(b.iceMode, IceMode::Carried);
    EXPECT_EQ(Player.carryingIce, 1);
    EXPECT_EQ(b.speed, 0.0);
    struct CarryCase {
        PadAction direction;
        double offset;
    };
    for (const CarryCase& c : {CarryCase{ActionRight, 30}, CarryCase{ActionLeft, -30}}) {
        Hold(c.direction);
        // She is moved far in one step and the block must follow within the frame: facing right it
        // is at 530, facing left at 470.
        PutHeroine(500, 250);
        Frame();
        EXPECT_EQ(b.x, 500 + c.offset);
        EXPECT_NEAR(b.y, 250, 0.5);
        Hold(c.direction, false);
    }
    // Letting go of attack drops it where it is; it falls and rests.
    Hold(ActionAttack, false);
    Frame();
    EXPECT_EQ(b.iceMode, IceMode::Kickable);
    EXPECT_EQ(Player.carryingIce, 0);
    EXPECT_EQ(b.speed, 0.0);
    // She steps away so that the falling block does not meet her and get kicked.
    PutHeroine(100, 100);
    Frame(40);
    EXPECT_NEAR(b.y, kRestY, 0.5);
    PutHeroine(b.x + 30, kRestY);
    Hold(ActionAttack);
    Frame();
    EXPECT_EQ(b.iceMode, IceMode::Carried);
}

TEST_F(IceBlocksTest, KickedBlockBreaksIceCellsAndShattersOnWalls) {
    LoadMap(kIceMap);
    // Kicked left through the breakable ice cell: the cell goes, the block flies on.
    int32_t i = RestingSmallBlock(420);
    PutHeroine(450, kRestY);
    Frame();
    PutHeroine(100, 100);
    while (IceBlocks[i].x > 150 && IceBlocks[i].active == 1) Frame();
    // Columns are 80 wide, so column 2 spans 160 to 240. The loop above runs until the block is at
    // 150 or less, beyond the cell's left side.
    EXPECT_EQ(BlockMap.cells[4][2].active, 0);
    EXPECT_EQ(IceBlocks[i].active, 1);

    // Kicked right into the wall block with a frozen enemy inside: both end.
    ResetIceState();
    Enemy& e = AddEnemy(5, 600, kRestY - 12, 1, ReactionKind::SmallIce, 20, 40, 40);
    e.state = EnemyState::Held;
    e.holdKind = HoldKind::InIce;
    i = RestingSmallBlock(600, 5);
    // Enemy and block must point at each other: the block was made with owner 5, and the enemy now
    // gets the block's slot.
    e.iceIndex = i;
    PutHeroine(570, kRestY);
    Frame();
    PutHeroine(300, 100);
    int frames = 0;
    while (IceBlocks[i].active == 1 && frames++ < 100) Frame();
    // The wall starts at 12 * 80 = 960. The bound adds half the block's width, 20, and one frame's
    // travel, 10.
    EXPECT_LT(IceBlocks[i].x, 960 + 20 + 10);
    EXPECT_EQ(e.hitPoints, -1);
    // Shattering only sets the hit points to -1; the enemy's change to Dying happens in this
    // separate call.
    KillSpentEnemies();
    EXPECT_EQ(e.state, EnemyState::Dying);
}

TEST_F(IceBlocksTest, BlockWithoutEnemyShattersHarmlessly) {
    LoadMap(kIceMap);
    // Filling all slots with enemies of 10 hit points, far from the block, would expose a shatter
    // that used the no-owner value to reach some slot.
    for (int32_t slot = 0; slot < kEnemySlots; ++slot) AddEnemy(slot, 5000, 5000, 1, 0, 10);
    const int32_t i = RestingSmallBlock(900);
    PutHeroine(870, kRestY);
    Frame();
    PutHeroine(300, 100);
    Frame(10);
    EXPECT_EQ(IceBlocks[i].active, 0);
    for (const Enemy& e : Enemies) ASSERT_EQ(e.hitPoints, 10);
}

TEST_F(IceBlocksTest, KickedBlockFreezesEnemiesAndDentsArmour) {
    LoadMap(kIceMap);
    PutHeroine(100, 100);
    Enemy& frozen = AddEnemy(0, 500, kRestY, 1, ReactionKind::LargeIce);
    Enemy& armoured = AddEnemy(1, 700, kRestY, 1, ReactionKind::Armoured, 30);
    Enemy& owner = AddEnemy(2, 300, 200, 1, ReactionKind::SmallIce, 10);
    owner.state = EnemyState::Held;
    const int32_t i = MakeSmallIce(2, 420, kRestY);
    // The block is set moving directly, with no kick. In 30 frames it can cover 300 pixels, from
    // 420 past the enemies at 500 and 700. It freezes the first and goes on, then breaks on the
    // armoured one, taking 20 of its 30 hit points and ending its own frozen owner.
    IceBlocks[i].speed = IceBlocks[i].vx = 10;
    Frame(30);
    EXPECT_EQ(frozen.state, EnemyState::Held);
    EXPECT_EQ(frozen.holdKind, HoldKind::InIce);
    EXPECT_EQ(IceBlocks[frozen.iceIndex].width, 80.0);
    // A freeze by a kicked block counts towards the chain; one by a standing large block does not,
    // as the next test checks.
    EXPECT_EQ(Player.freezeChain, 1);
    EXPECT_EQ(armoured.hitPoints, 10);
    EXPECT_EQ(armoured.holdKind, HoldKind::Stunned);
    EXPECT_EQ(IceBlocks[i].active, 0);
    EXPECT_EQ(owner.hitPoints, -1);
}

TEST_F(IceBlocksTest, LargeBlockFreezesWalkersWithoutChainAndStopsShots) {
    const int32_t i = MakeLargeIce(700, 300);
    Enemy& walker = AddEnemy(0, 640, 300, 0, ReactionKind::SmallIce);
    Enemy& armoured = AddEnemy(1, 760, 300, 0, ReactionKind::Armoured);
    AddEnemy(2, 300, 300, 7, ReactionKind::LargeIce);
    PutHeroine(900, 300);
    StartEnemyShotGroup(2, ShotPattern::Spiral);
    UpdateEnemyShotGroups();
    UpdateEnemyShotGroups();
    UpdateEnemyShotGroups();
    EnemyShotGroup& g = EnemyShotGroups[0];
    ASSERT_EQ(g.liveShots, 2);
    EnemyShot& shot = g.shots[1];
    // Shot 1 is moved by hand onto the block's left side at 660: its box of 652 to 668 straddles
    // it. Shot 0 is left alone to show that one hit removes one shot.
    shot.x = 660;
    shot.y = 320;
    shot.left = 652;
    shot.right = 668;
    shot.top = 312;
    shot.bottom = 328;
    // The group's bounds are widened with min and max so that they enclose the moved shot as well
    // as the other one.
    g.boundsLeft = std::min(g.boundsLeft, shot.left);
    g.boundsRight = std::max(g.boundsRight, shot.right);
    g.boundsTop = std::min(g.boundsTop, shot.top);
    g.boundsBottom = std::max(g.boundsBottom, shot.bottom);
    // Contacts run alone, without moving blocks or shots, so the overlaps set up above are exactly
    // what is tested.
    UpdateIceContacts();
    EXPECT_EQ(walker.state, EnemyState::Held);
    EXPECT_EQ(IceBlocks[walker.iceIndex].ownerEnemy, 0);
    EXPECT_EQ(Player.freezeChain, 0);
    EXPECT_EQ(armoured.state, EnemyState::Active);
    EXPECT_EQ(shot.active, 0);
    EXPECT_EQ(g.shots[0].active, 1);
    EXPECT_EQ(g.liveShots, 1);
    EXPECT_EQ(CountEffects(EffectIceShard), 6);
    EXPECT_EQ(IceBlocks[i].active, 1);
}
