// The stage-6 boss: when it can be seen and hit, its portals, the last
// attack chosen by its hit points, the soar, the pillar and the arena's sides.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/boss_stages.hpp"
#include "bosses/driver_fixture.hpp"

namespace {

// Plays the stage-6 boss one frame at a time and compares the global Boss, BossProgram and
// BossShotGroups with the program's timetable. SetUp starts a fresh fight with the heroine at
// (400, 600), and tests that loop over cases call it again to drop the state of the case before.
// RunToProgramFrame(f) stops while frame f is still to be run, so the next RunFrame is the one
// that plays f. Values a test forces on Boss have to be written after SetUp, which sets the boss
// up anew.
class Stage6BossTest : public DriverFixture {
protected:
    void SetUp() override { StartFight(6, 400, 600); }

    // Runs program frame b and returns whether any group of `kind` started in it.
    static bool RunAndSeeStart(int32_t kind) {
        RunFrame();
        for (const BossShotGroup& g : BossShotGroups) {
            // A group started by BossFrame is stepped once by RunBossShotGroups in the same
            // RunFrame, so a frame count of 1 marks a start in this very frame.
            if (g.active == 1 && g.kind == kind && g.frame == 1) return true;
        }
        return false;
    }
};

TEST_F(Stage6BossTest, SeenAndHittableOnlyBetweenItsPortals) {
    // The second program, so that b 0..29 follows a vanish.
    RunToProgramFrame(901);
    // Plays frame 901, which ends the first program; the next RunFrame is then b 0 of the second.
    RunFrame();
    ASSERT_EQ(BossProgram.programActive, 0);
    struct Range {
        int32_t from, to;
        uint8_t shown;
    };
    // Both ends are inclusive and the ranges join without a gap, 30 + 90 + 50 + 700 + 30 = 900
    // frames, so b keeps step with the program.
    const Range ranges[] = {{0, 29, 0}, {30, 119, 1}, {120, 169, 0}, {170, 869, 1}, {870, 899, 0}};
    for (const Range& r : ranges) {
        for (int32_t b = r.from; b <= r.to; ++b) {
            RunFrame();
            ASSERT_EQ(Boss.visible, r.shown) << "b " << b;
            ASSERT_EQ(Boss.vulnerable, r.shown) << "b " << b;
        }
    }
}

TEST_F(Stage6BossTest, FirstProgramStartsInSight) {
    RunFrame();
    EXPECT_EQ(Boss.visible, 1);
    EXPECT_EQ(Boss.vulnerable, 1);
    // Its first appearance is high in the arena's middle.
    EXPECT_EQ(Boss.y, 300);
    EXPECT_GE(Boss.x, 340);
    EXPECT_LE(Boss.x, 540);
}

TEST_F(Stage6BossTest, ComesBackOnTheFloorAtARandomPlace) {
    for (int seed = 1; seed <= 20; ++seed) {
        SetUp();
        // Has to follow SetUp, which seeds with 1 and would make all twenty places the same.
        kit::SeedRandom(seed);
        RunToProgramFrame(151);
        EXPECT_EQ(Boss.y, 600);
        EXPECT_GE(Boss.x, 140);
        EXPECT_LE(Boss.x, 740);
    }
}

TEST_F(Stage6BossTest, LastAttackFollowsTheHitPoints) {
    struct Case {
        int32_t hitPoints;
        int32_t kind;
    };
    // The choice changes between 2 and 3 hit points; 5 and 1 lie further out on either side.
    for (const Case c : {Case{3, 13}, Case{2, 14}, Case{5, 13}, Case{1, 14}}) {
        SetUp();
        Boss.hitPoints = c.hitPoints;
        RunToProgramFrame(750);
        EXPECT_TRUE(RunAndSeeStart(c.kind)) << "hit points " << c.hitPoints;
    }
}

TEST_F(Stage6BossTest, SpiralTurnsTwelveDegreesAShotForSixtyShots) {
    Boss.hitPoints = 2;
    RunToProgramFrame(750);
    std::vector<double> angles;
    // Covers program frames 750 to 899.
    for (int32_t n = 0; n < 150; ++n) {
        RunFrame();
        for (const BossShotGroup& g : BossShotGroups) {
            if (g.active != 1 || g.kind != 14) continue;
            for (int32_t i = 0; i < g.bulletsEnd; ++i) {
                const BossBullet& b = g.bullets[i];
                // A bullet has age 1 in a single frame, so each shot is recorded once.
                if (b.active != 1 || b.age != 1) continue;
                angles.push_back(b.angle);
                EXPECT_EQ(b.bulletClass, BossBulletClass::Freezable);
            }
        }
    }
    ASSERT_EQ(angles.size(), 60u);
    // Angles are not wrapped at a full turn: shot 30 is at 360 degrees and shot 59 at 708.
    for (size_t c = 0; c < angles.size(); ++c) EXPECT_NEAR(angles[c], c * 12 * M_PI / 180, 1e-6);
}

TEST_F(Stage6BossTest, SoarsOutOfSightAndDropsBackNearTheHeroine) {
    PutHeroine(300, 600);
    RunToProgramFrame(600);
    const double before = Boss.y;
    RunToProgramFrame(660);
    // The 60 frames 600 to 659 lift it 900 pixels, 15 a frame on average.
    EXPECT_NEAR(Boss.y, before - 900, 1e-6);
    RunToProgramFrame(720);
    // 59/60 of the way from far above to 400 +- 100.
    EXPECT_GE(Boss.y, 280);
    EXPECT_LE(Boss.y, 500);
    EXPECT_NEAR(Boss.x, 300, 10);
    EXPECT_NEAR(Boss.vx, 0, 1e-9);  // the drift has slowed to a stop
}

TEST_F(Stage6BossTest, PillarFollowsTheBossForItsLifetime) {
    RunToProgramFrame(360);
    const BossShotGroup* pillar = nullptr;
    int32_t frames = 0;
    // The limit lies above the expected 240, so a pillar that lives too long shows up as a wrong
    // count.
    for (; frames < 300; ++frames) {
        RunFrame();
        if (pillar == nullptr) {
            for (const BossShotGroup& g : BossShotGroups) {
                if (g.active == 1 && g.kind == 12) pillar = &g;
            }
            ASSERT_NE(pillar, nullptr);
        }
        if (pillar->liveBullets == 0) break;
        const BossBullet& b = pillar->bullets[0];
        // Exact equality holds because the shot groups run after the boss has moved in the same
        // frame.
        EXPECT_EQ(b.x, Boss.x);
        EXPECT_EQ(b.bulletClass, BossBulletClass::IceBreaking);
        EXPECT_NEAR(b.bottom - b.top, 330, 1e-9);
    }
    EXPECT_EQ(frames, 240);
}

TEST_F(Stage6BossTest, ArenaSidesTurnItBackOnlyWhenMovingOutward) {
    struct Case {
        double x, vx, expectedVx;
    };
    // Past a side, only an outward speed is reversed. Were the inward one reversed too, a boss
    // still outside the limit would be sent out again.
    const Case cases[] = {
        {845, 2, -2}, {845, -2, -2}, {115, -2, 2}, {115, 2, 2}, {500, 2, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        RunToProgramFrame(400);  // the pillar drift: the driver leaves vx alone
        Boss.x = c.x;
        Boss.vx = c.vx;
        DriveStage6Boss();
        EXPECT_EQ(Boss.vx, c.expectedVx) << "x " << c.x << " vx " << c.vx;
    }
}

}  // namespace
