// The stage-4 boss: its glides, its two programs, the ice-breaking shots of a
// weakened boss, the stone row and the fairies it keeps below it.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/driver_fixture.hpp"
#include "enemies/enemy.hpp"

namespace {

class Stage4BossTest : public DriverFixture {
protected:
    void SetUp() override { StartFight(4, 400, 600); }

    // Program frames at which an ice-breaking shot group started, over one program.
    static std::vector<int32_t> IceBreakerFrames() {
        std::vector<int32_t> frames;
        while (BossProgram.programFrame < 780) {
            const int32_t a = BossProgram.programFrame;
            RunFrame();
            for (const BossShotGroup& g : BossShotGroups) {
                if (g.active == 1 && g.kind == 8 && g.frame == 1) frames.push_back(a);
            }
        }
        return frames;
    }
};

TEST_F(Stage4BossTest, GlidesAlternateSidesFromOneProgramToTheNext) {
    // Facing left at the start: (440, 360) first; the flip at 480 turns it
    // right, so the next program glides to (760, 360).
    const double startX = Boss.x, startY = Boss.y;
    RunToProgramFrame(61);
    EXPECT_NEAR(Boss.x, startX + (440 - startX) * 59 / 60, 1e-6);
    EXPECT_NEAR(Boss.y, startY + (360 - startY) * 59 / 60, 1e-6);
    EXPECT_EQ(Boss.vx, 0);
    EXPECT_EQ(Boss.vy, 0);

    RunToProgramFrame(481);
    EXPECT_EQ(Boss.mirrored, 1);
    EXPECT_GT(Boss.vx, 0);
    EXPECT_EQ(Boss.flying, 1);
    EXPECT_EQ(Boss.pose, 0);

    // Into the next program (the boss is still fighting, so it restarts at once).
    RunToProgramFrame(781);
    RunFrame();
    RunToProgramFrame(61);
    const double fromX = Boss.x;
    EXPECT_GT(fromX, 700);
    EXPECT_LT(fromX, 770);
    EXPECT_EQ(Boss.mirrored, 1);
    EXPECT_EQ(Boss.state, BossFighting);
}

TEST_F(Stage4BossTest, WeakenedBossFiresIceBreakingShotsOnItsSchedule) {
    struct Case {
        int32_t hitPointsAtStart;
        bool hitDuringProgram;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {5, false, {}},
        // A hit bringing it to 3 during the strong program: every 100 frames from 480.
        {4, true, {480, 580, 680}},
        // 3 at the start of a program: the weak program, every 60 frames from 480.
        {3, false, {480, 540, 600, 660, 720}},
    };
    for (const Case& c : cases) {
        SetUp();
        Boss.hitPoints = c.hitPointsAtStart;
        RunFrame();  // the program starts with the choice made now
        if (c.hitDuringProgram) {
            RunToProgramFrame(200);
            LandHit();
        }
        EXPECT_EQ(IceBreakerFrames(), c.expected) << "hit points " << c.hitPointsAtStart;
        EXPECT_EQ(Boss.hitPoints, c.hitPointsAtStart - (c.hitDuringProgram ? 1 : 0));
    }
}

TEST_F(Stage4BossTest, StonesFallAcrossTheArenaFromTheSideItFacesAfterTheFlip) {
    RunToProgramFrame(480);
    std::vector<double> dropped;
    for (int32_t n = 0; n < 8 * 30; ++n) {
        RunFrame();
        for (const BossShotGroup& g : BossShotGroups) {
            if (g.active != 1 || g.kind != 7) continue;
            for (int32_t i = 0; i < g.bulletsEnd; ++i) {
                const BossBullet& b = g.bullets[i];
                if (b.active && b.age == 1) dropped.push_back(b.x);
                if (b.active) {
                    EXPECT_EQ(b.bulletClass, BossBulletClass::Plain);
                }
            }
        }
    }
    // Facing right after the flip: from x 80 rightward, 100 apart.
    ASSERT_EQ(dropped.size(), 8u);
    for (size_t k = 0; k < dropped.size(); ++k) EXPECT_EQ(dropped[k], 80 + 100.0 * k);
    // The first stone has been falling for 210 frames: at the speed limit.
    bool fallingFast = false;
    for (const BossShotGroup& g : BossShotGroups) {
        if (g.kind == 7 && g.active == 1) fallingFast = fallingFast || g.bullets[0].vy == 12;
    }
    EXPECT_TRUE(fallingFast);
}

TEST_F(Stage4BossTest, FairiesComeBackOnlyWhenTheirSlotsAreFree) {
    RunFrame();
    for (int32_t slot = 0; slot < 2; ++slot) {
        const Enemy& e = Enemies[slot];
        EXPECT_EQ(e.state, EnemyState::Active);
        EXPECT_EQ(e.x, slot == 0 ? 400 : 720);
        EXPECT_EQ(e.y, 460);
        EXPECT_EQ(e.kind, ReactionKind::LargeIce);
        EXPECT_EQ(e.moveType, 9);
        EXPECT_EQ(e.hitPoints, 10);
        EXPECT_EQ(e.bodyCircle.radius, 16);
    }
    EXPECT_EQ(Enemies[2].state, EnemyState::Free);

    // A frozen fairy keeps its slot; a freed slot is filled on the next frame.
    Enemies[0].state = EnemyState::Held;
    Enemies[0].x = 100;
    Enemies[1] = Enemy{};
    RunFrame();
    EXPECT_EQ(Enemies[0].state, EnemyState::Held);
    EXPECT_EQ(Enemies[0].x, 100);
    EXPECT_EQ(Enemies[1].state, EnemyState::Active);
    EXPECT_EQ(Enemies[1].x, 720);
}

TEST_F(Stage4BossTest, HitOnTheLastFrameOfAProgramCostsNothing) {
    RunToProgramFrame(781);
    RunFrame();  // the program runs its last frame and ends
    ASSERT_EQ(BossProgram.programActive, 0);
    LandHit();
    RunFrames(2);
    EXPECT_EQ(Boss.hitPoints, 5);
    EXPECT_EQ(Boss.state, BossRecovering);
    EXPECT_EQ(BossProgram.programActive, 0);
    // Blinking, it floats without a program; fighting again, it starts afresh.
    RunFrames(120);
    EXPECT_EQ(Boss.state, BossFighting);
    RunFrame();
    EXPECT_EQ(BossProgram.programActive, 1);
    EXPECT_EQ(BossProgram.programFrame, 1);
}

}  // namespace
