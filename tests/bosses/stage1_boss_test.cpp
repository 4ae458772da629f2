// The stage-1 boss's attack program.
#include <gtest/gtest.h>

#include "bosses/boss_fixture.hpp"

namespace {

using Stage1BossTest = BossFixture;

// Runs the boss and its shot groups for n frames, counting the groups each
// kind starts.
void RunCounting(int n, int counts[2]) {
    for (int i = 0; i < n; ++i) {
        BossFrame();
        // Looks between the two calls, while a group started by BossFrame still has frame 0;
        // RunBossShotGroups then advances it, so no start is counted twice.
        for (const BossShotGroup& g : BossShotGroups) {
            if (g.active == BossShotGroupState::Running && g.frame == 0 && g.kind >= 0 && g.kind < 2) {
                ++counts[g.kind];
            }
        }
        RunBossShotGroups();
    }
}

TEST_F(Stage1BossTest, ProgramFiresFourAimedShotsAndOnePairOfFireballs) {
    int counts[2] = {0, 0};
    RunCounting(601, counts);  // t = 0 .. 600
    EXPECT_EQ(counts[0], 4);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(BossProgram.programActive, 0);
    BossFrame();  // restarts at once with a new flight
    EXPECT_EQ(BossProgram.programActive, 1);
    EXPECT_EQ(Boss.pose, 11);
    EXPECT_EQ(Boss.flying, 1);
}

TEST_F(Stage1BossTest, FlightStopsShortOfItsTargetAtTheFlightHeight) {
    Frames(60);
    EXPECT_NEAR(Boss.vx, 0, 1e-9);
    // Sixty frames play t = 0 to 59, so the flight is one sixtieth short of its end: 624 - 264 *
    // 59 / 60 = 364.4.
    EXPECT_NEAR(Boss.y, 624 + (360 - 624) * 59.0 / 60, 1e-6);
    EXPECT_NEAR(Boss.x, 700 + Boss.moveDX * 59 / 60, 1e-6);
    // moveDX is the whole distance of the flight, so the missing sixtieth added to x gives back
    // the target.
    const double target = Boss.x + Boss.moveDX / 60;
    EXPECT_GE(target, 200);
    EXPECT_LE(target, 600);
}

TEST_F(Stage1BossTest, ShotLevelWithTheHeroineFliesFlatAtThreePixels) {
    Boss.x = 600;
    Boss.y = 600;
    StartBossShotGroup(0);
    RunBossShotGroups();
    const BossBullet& b = BossShotGroups[0].bullets[0];
    ASSERT_EQ(b.active, 1);
    EXPECT_DOUBLE_EQ(b.y, 600);
    // One step both releases the shot and moves it, from 600 to 597, towards the left.
    EXPECT_DOUBLE_EQ(b.x, 597);
    EXPECT_EQ(b.bulletClass, BossBulletClass::Freezable);
    EXPECT_EQ(b.damage, 20);
}

TEST_F(Stage1BossTest, FireballsRunBothWaysTrailingFlames) {
    Boss.x = 500;
    Boss.y = 600;
    StartBossShotGroup(1);
    RunBossShotGroups();
    const BossShotGroup& g = BossShotGroups[0];
    ASSERT_EQ(g.liveBullets, 2);
    // After one step each fireball is 8 pixels from the boss's 500, one on either side, and each
    // has left one flame.
    EXPECT_DOUBLE_EQ(g.bullets[0].x, 508);
    EXPECT_NEAR(g.bullets[1].x, 492, 1e-6);
    EXPECT_EQ(g.bullets[0].bulletClass, BossBulletClass::IceBreaking);
    EXPECT_EQ(g.bullets[0].damage, 80);
    EXPECT_EQ(CountEffects(EffectFlame), 2);
}

TEST_F(Stage1BossTest, ArenaEdgesTurnTheDrift) {
    struct Case {
        double x, vx;
    };
    for (const Case& c : {Case{118, -2}, Case{120, -2}, Case{762, 2}}) {
        SCOPED_TRACE(c.x);
        // Gets a program running before its frame is overwritten. The cases share one fight, which
        // is enough because frame, place and speed are all set again below.
        Frames(1);
        BossProgram.programFrame = 200;  // drifting, no new drift speed this frame
        Boss.x = c.x;
        Boss.vx = c.vx;
        BossFrame();
        EXPECT_DOUBLE_EQ(Boss.vx, -c.vx);
        // The speed is turned before the boss moves, so the same frame already carries it inward:
        // 118 with -2 ends at 120, and 762 with 2 at 760.
        EXPECT_DOUBLE_EQ(Boss.x, c.x - c.vx);
    }
}

TEST_F(Stage1BossTest, HitDuringTheFireballsMakesItFleeStandAndFlyAgain) {
    Frames(480);
    ASSERT_EQ(Boss.pose, 13);
    Boss.x = 400;
    // The heroine at 200 is left of the boss at 400, which makes the flight from her go right.
    PutHeroine(200, 600);
    HitBoss();
    EXPECT_EQ(Boss.mode, 1);
    BossFrame();
    EXPECT_DOUBLE_EQ(Boss.vx, 6);  // away from the heroine on its left
    const double start = Boss.x;
    Frames(60);
    EXPECT_DOUBLE_EQ(Boss.vx, 0);
    // Measured from the end of the first fleeing frame: 59 of the next 60 frames move it 6 pixels,
    // 354 in all, and the last one stops it.
    EXPECT_NEAR(Boss.x - start, 6 * 59, 1e-9);
    Frames(59);
    // Mode 1 has now lasted 1 + 60 + 59 = 120 frames since the hit, and the 121st ends it.
    EXPECT_EQ(Boss.mode, 1);
    BossFrame();
    EXPECT_EQ(Boss.mode, 0);
    // The frame that leaves mode 1 starts no program; that falls to the next one.
    EXPECT_EQ(BossProgram.programActive, 0);
    EXPECT_EQ(Boss.state, BossFighting);
    BossFrame();
    EXPECT_EQ(BossProgram.programActive, 1);
    EXPECT_EQ(Boss.flying, 1);
}

}  // namespace
