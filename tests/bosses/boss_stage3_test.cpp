// The stage-3 boss: her program chosen by hit points at each start, the dash
// (also when the arena edge turns it), the slash range, the blade boxes on her
// front, the lobbed shots and the mirrors that send kicked blocks back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/sound_effects.hpp"
#include "audio/sound_request.hpp"
#include "bosses/boss_stage3.hpp"
#include "bosses/boss_stages.hpp"
#include "bosses/driver_fixture.hpp"
#include "terrain/ice_blocks.hpp"

namespace {

// Runs the stage-3 boss in a prepared arena and checks her state at chosen program frames. SetUp
// starts a fight with the heroine at x 300; cases that change the boss or the blocks start a new
// one so that nothing carries over. Most tests advance with RunToProgramFrame and RunFrame. Others
// call one step directly, such as DriveStage3Boss, RunBossShotGroups or ReflectIceOnMirrors, to
// see its effect alone. Sound checks clear the requests just before the step they watch.
class Stage3BossTest : public DriverFixture {
protected:
    void SetUp() override { StartFight(3, 300, 600); }

    // The block has no owner enemy, and vx and speed get the same signed value; with vx 0 it is a
    // resting block that still counts as kickable.
    static int32_t Kickable(double x, double y, double vx) {
        const int32_t i = MakeSmallIce(kNoOwnerEnemy, x, y);
        IceBlocks[i].vx = IceBlocks[i].speed = vx;
        return i;
    }
};

TEST_F(Stage3BossTest, ProgramIsChosenByTheHitPointsAtItsStart) {
    struct Case {
        int32_t hitPoints, program, length;
    };
    // Both ends of the B and C ranges are covered. B and C have the same length, so the length
    // alone cannot tell them apart; the program number in spare does.
    const Case cases[] = {{5, Stage3ProgramA, 360}, {4, Stage3ProgramB, 390}, {3, Stage3ProgramB, 390},
                          {2, Stage3ProgramC, 390}, {1, Stage3ProgramC, 390}};
    for (const Case& c : cases) {
        SetUp();
        // The hit points must be set before the first RunFrame, because that frame starts the
        // program and makes the choice.
        Boss.hitPoints = c.hitPoints;
        RunFrame();
        EXPECT_EQ(BossProgram.spare, c.program) << "hit points " << c.hitPoints;
        EXPECT_EQ(BossProgram.programLength, c.length) << "hit points " << c.hitPoints;
    }
}

TEST_F(Stage3BossTest, HitDuringProgramAKeepsItToItsEnd) {
    RunToProgramFrame(100);
    LandHit();
    RunFrame();
    EXPECT_EQ(Boss.hitPoints, 4);
    EXPECT_EQ(BossProgram.spare, Stage3ProgramA);
    // At 4 hit points a fresh start would pick B, so still finding A at frame 300 shows that the
    // hit did not make her choose again.
    RunToProgramFrame(300);
    EXPECT_EQ(BossProgram.spare, Stage3ProgramA);
    RunToProgramFrame(1);  // the next program has started
    EXPECT_EQ(BossProgram.spare, Stage3ProgramB);
    EXPECT_EQ(BossProgram.programLength, 390);
}

TEST_F(Stage3BossTest, DashCovers464PixelsTowardTheHeroine) {
    struct Case {
        double heroineX, bossX, covered;
    };
    // Both dashes have room to finish: from x 280 the full length ends near 744, and from 600 near
    // 136.
    for (const Case c : {Case{700, 280, 464}, Case{100, 600, -464}}) {
        StartFight(3, c.heroineX, 600);
        Boss.x = c.bossX;
        RunToProgramFrame(140);
        // The start is read at frame 140 instead of taken from bossX, so movement before the dash
        // is not counted.
        const double start = Boss.x;
        RunFrames(30);
        // 464 is what an even slowdown from 32 to 0 over 30 frames adds up to: 32 * (29 + 28 + ...
        // + 0) / 30 = 32 * 14.5.
        EXPECT_NEAR(Boss.x - start, c.covered, 1e-6);
        EXPECT_NEAR(Boss.vx, 0, 1e-9);
        EXPECT_EQ(Boss.mirrored, c.covered > 0 ? 1 : 0);
    }
}

TEST_F(Stage3BossTest, DashTurnedAtTheArenaEdgeKeepsSlowingDown) {
    StartFight(3, 790, 600);
    // An unhindered dash from 700 would end near 1164, far past 800, so the edge has to turn her
    // on the way.
    Boss.x = 700;
    RunToProgramFrame(140);
    double fastest = 0;
    for (int i = 0; i < 30; ++i) {
        RunFrame();
        // The absolute speed is sampled on each frame. If the slowdown kept its old direction
        // after the turn, it would add speed instead, and the peak would show it.
        fastest = std::max(fastest, std::fabs(Boss.vx));
        EXPECT_LT(Boss.x, 800) << "frame " << i;
    }
    EXPECT_LE(fastest, 32);
    EXPECT_NEAR(Boss.vx, 0, 1e-9);
}

TEST_F(Stage3BossTest, KickedBlockInSlashRangeStartsOneSlash) {
    struct Case {
        int32_t hitPoints;
        double distance;
        bool slashes;
    };
    // Program A slashes within 63.2 px (squared 4000), B and C within 70.
    const Case cases[] = {{5, 62, true}, {5, 64, false}, {4, 69, true}, {4, 71, false}};
    for (const Case& c : cases) {
        SetUp();
        Boss.hitPoints = c.hitPoints;
        RunToProgramFrame(10);
        // The block rests straight above her, so the whole distance is vertical: 62 squared is
        // 3844 and 64 squared is 4096, on either side of 4000.
        Kickable(Boss.x, Boss.y - c.distance, 0);
        ClearSoundRequests();
        DriveStage3Boss();
        EXPECT_EQ(Boss.pose == 8, c.slashes) << "distance " << c.distance;
        EXPECT_EQ(SoundRequest[52].SoundRequested, c.slashes ? 1 : 0);
        if (!c.slashes) continue;
        // Sixteen more driver calls bring both mode and pose back to 0, so the slash has ended.
        for (int i = 0; i < 16; ++i) DriveStage3Boss();
        EXPECT_EQ(Boss.mode, 0);
        EXPECT_EQ(Boss.pose, 0);
    }
}

TEST_F(Stage3BossTest, BladeBoxesStayOnHerFront) {
    RunFrame();  // program A starts its blade boxes
    // The same boxes are checked for both facings without restarting the group, so an update has
    // to place them again from her current side.
    for (const uint8_t facing : {uint8_t{0}, uint8_t{1}}) {
        Boss.mirrored = facing;
        RunBossShotGroups();
        const double dir = facing ? 1 : -1;
        int32_t seen = 0;
        for (const BossShotGroup& g : BossShotGroups) {
            if (g.active == 0 || g.kind != 5) continue;
            for (int32_t i = 0; i < g.bulletsEnd; ++i) {
                const BossBullet& b = g.bullets[i];
                if (b.active == 0) continue;
                ++seen;
                if (b.bulletClass == BossBulletClass::IceBreaking) {
                    EXPECT_DOUBLE_EQ(b.x, Boss.x + 20 * dir);
                    EXPECT_DOUBLE_EQ(b.y, Boss.y);
                    EXPECT_DOUBLE_EQ(b.right - b.left, 32);
                } else {
                    EXPECT_DOUBLE_EQ(b.x, Boss.x + 10 * dir);
                    EXPECT_DOUBLE_EQ(b.y, Boss.y - 50);
                    EXPECT_DOUBLE_EQ(b.bottom - b.top, 30);
                }
            }
        }
        // Without this count the test would also pass if no box existed, since the checks above
        // sit inside the loops.
        EXPECT_EQ(seen, 2);
    }
}

TEST_F(Stage3BossTest, SixLobbedShotsEachShorterInTheFacingDirection) {
    Boss.x = 680;
    Boss.y = 600;
    Boss.mirrored = 0;
    Camera = {0, 200};
    StartBossShotGroup(4);
    // Shots come 15 updates apart, the first on update 1 and the sixth on update 76 (5 * 15 + 1).
    // By then the first has flown about 76 * 6 = 456 px left, which the start at x 680 leaves room
    // for.
    for (int i = 0; i < 76; ++i) RunBossShotGroups();
    const BossShotGroup& g = BossShotGroups[0];
    ASSERT_EQ(g.liveBullets, 6);
    for (int k = 0; k < 6; ++k) {
        const BossBullet& b = g.bullets[k];
        EXPECT_NEAR(b.vx, -(6 - 0.8 * k), 1e-9) << "shot " << k;
        EXPECT_EQ(b.bulletClass, BossBulletClass::Freezable);
    }
    // A shot falls 0.3 faster every frame, from -10 on its first.
    EXPECT_NEAR(g.bullets[5].vy, -10 + 0.3, 1e-9);
    // The fifth shot is 15 updates older than the sixth, so it has taken 16 steps of 0.3: -10 +
    // 4.8 = -5.2.
    EXPECT_NEAR(g.bullets[4].vy, -10 + 0.3 * 16, 1e-9);
}

TEST_F(Stage3BossTest, MirrorsStandAtTheArenaSidesInRecordOrder) {
    const BossCompanion& left = BossCompanions[0];
    const BossCompanion& right = BossCompanions[1];
    EXPECT_EQ(left.x, 80);
    EXPECT_EQ(right.x, 800);
    for (const BossCompanion* m : {&left, &right}) {
        EXPECT_EQ(m->active, 1);
        EXPECT_EQ(m->shown, 1);
        EXPECT_EQ(m->animated, 0);
        EXPECT_EQ(m->boxTop, 540);
        EXPECT_EQ(m->boxBottom, 640);
        EXPECT_EQ(m->boxRight - m->boxLeft, 32);
    }
    // A box 32 wide centred on the mirror starts 16 to its left: 80 - 16 = 64 and 800 - 16 = 784.
    EXPECT_EQ(left.boxLeft, 64);
    EXPECT_EQ(right.boxLeft, 784);
    EXPECT_EQ(BossCompanions[2].active, 0);
}

TEST_F(Stage3BossTest, MirrorsSendBlocksBackAwayFromThem) {
    struct Case {
        double x, vx;
        double xAfter, vxAfter;
        bool sound;
    };
    const Case cases[] = {
        {100, -10, 110, 10, true},   // into the left mirror: back to the right
        {780, 10, 770, -10, true},   // into the right mirror: back to the left
        {100, 10, 100, 10, false},   // already leaving: not turned back in
        {780, -10, 780, -10, false},
        {100, 0, 110, 10, true},     // lying against a mirror: pushed off it
        {780, 0, 770, -10, true},
        {400, -10, 400, -10, false}, // touching no mirror
    };
    for (const Case& c : cases) {
        SetUp();
        // At y 620 the block is level with the mirrors, whose boxes span 540 to 640, so x alone
        // decides whether it touches one.
        const int32_t i = Kickable(c.x, 620, c.vx);
        ClearSoundRequests();
        ReflectIceOnMirrors();
        EXPECT_EQ(IceBlocks[i].x, c.xAfter) << "x " << c.x << " vx " << c.vx;
        EXPECT_EQ(IceBlocks[i].vx, c.vxAfter) << "x " << c.x << " vx " << c.vx;
        // The speed carries a sign here and has to turn together with vx.
        EXPECT_EQ(IceBlocks[i].speed, c.vxAfter);
        EXPECT_EQ(SoundRequest[53].SoundRequested, c.sound ? 1 : 0);
    }
    // A block that is not kickable (carried) is never turned.
    SetUp();
    const int32_t carried = Kickable(100, 620, -10);
    // Position and speed match the first case, which is turned back; the ice mode is the one
    // difference.
    IceBlocks[carried].iceMode = IceMode::Carried;
    ReflectIceOnMirrors();
    EXPECT_EQ(IceBlocks[carried].vx, -10);
}

}  // namespace
