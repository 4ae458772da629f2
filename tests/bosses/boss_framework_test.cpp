// The shared boss step: hurt, recovery and blinking, the hit lost while no
// attack program runs, the defeat and its hand-over, the terrain, the gauge.
#include <gtest/gtest.h>

#include "bosses/boss_fixture.hpp"
#include "core/run_stats.hpp"
#include "effects/emitters.hpp"

namespace {

using BossFrameworkTest = BossFixture;

TEST_F(BossFrameworkTest, SetUpGivesTheStageOneBossItsStartValues) {
    EXPECT_EQ(Boss.state, BossFighting);
    EXPECT_DOUBLE_EQ(Boss.x, 700);
    EXPECT_DOUBLE_EQ(Boss.y, 624);
    EXPECT_EQ(Boss.hitPoints, 5);
    EXPECT_EQ(Boss.maxHitPoints, 5);
    EXPECT_EQ(Boss.vulnerable, 1);
    EXPECT_EQ(Boss.visible, 1);
    EXPECT_DOUBLE_EQ(Boss.boxLeft, 680);
    EXPECT_DOUBLE_EQ(Boss.boxRight, 720);
    EXPECT_DOUBLE_EQ(Boss.boxTop, 624 - 37.5);
    EXPECT_DOUBLE_EQ(Boss.boxBottom, 624 + 37.5 - 5);
    EXPECT_DOUBLE_EQ(Boss.footLeft.y, 654);
}

TEST_F(BossFrameworkTest, HitHurtsThenBlinksInvulnerableFor120Frames) {
    Frames(5);
    const int32_t block = KickIceIntoBoss();
    const int32_t second = KickIceIntoBoss();
    BossFrame();
    EXPECT_EQ(Boss.state, BossHurt);
    EXPECT_EQ(Boss.hurtTimer, 0);
    EXPECT_EQ(Boss.stateFrame, 0);
    // Both blocks on the boss are used up, the boss loses one point only.
    EXPECT_EQ(IceBlocks[block].active, 0);
    EXPECT_EQ(IceBlocks[second].active, 0);
    EXPECT_EQ(Boss.hitPoints, 5);
    BossFrame();  // the driver reacts
    EXPECT_EQ(Boss.hitPoints, 4);
    EXPECT_EQ(Stats.boss_hits, 1);
    EXPECT_EQ(Boss.damageFace, 1);  // the warning sign shows the damage portrait
    BossFrame();
    ASSERT_EQ(Boss.state, BossRecovering);

    int recovering = 1, shown = BossShown() ? 1 : 0;
    bool alternates = true;
    while (Boss.state == BossRecovering && recovering < 500) {
        const bool before = BossShown();
        // A block kicked while it blinks passes through it.
        const int32_t through = recovering == 60 ? KickIceIntoBoss() : -1;
        BossFrame();
        if (through >= 0) {
            EXPECT_EQ(IceBlocks[through].active, 1);
        }
        if (Boss.state != BossRecovering) break;
        alternates = alternates && BossShown() != before;
        shown += BossShown() ? 1 : 0;
        ++recovering;
    }
    EXPECT_EQ(recovering, 120);
    EXPECT_TRUE(alternates);
    EXPECT_EQ(shown, 60);
    EXPECT_EQ(Boss.state, BossFighting);
    EXPECT_TRUE(BossShown());
    EXPECT_EQ(Boss.hitPoints, 4);
}

TEST_F(BossFrameworkTest, HitOnTheFrameTheReactionStopsTheProgramCostsNothing) {
    Frames(5);
    HitBoss();
    ASSERT_EQ(Boss.hitPoints, 4);
    // Up to the last blinking frame.
    while (!(Boss.state == BossRecovering && Boss.stateFrame >= kBossRecoveryFrames)) BossFrame();
    ASSERT_EQ(BossProgram.programActive, 1);
    const int32_t block = KickIceIntoBoss();
    BossFrame();  // the reaction ends (program stopped), the boss fights again, the block hits
    EXPECT_EQ(BossProgram.programActive, 0);
    EXPECT_EQ(Boss.state, BossHurt);
    EXPECT_EQ(IceBlocks[block].active, 0);
    int blinking = 0;
    for (int i = 0; i < 300 && Boss.state != BossFighting; ++i) {
        BossFrame();
        blinking += Boss.state == BossRecovering;
    }
    EXPECT_EQ(Boss.hitPoints, 4);
    EXPECT_EQ(Stats.boss_hits, 1);
    EXPECT_EQ(blinking, 120);
    BossFrame();  // fighting again: the program starts afresh
    EXPECT_EQ(BossProgram.programActive, 1);
    EXPECT_EQ(BossProgram.programFrame, 1);
}

TEST_F(BossFrameworkTest, DefeatClearsTheEnemiesAndHandsOverAfter120Frames) {
    Frames(5);
    AddEnemy(3, 300, 600, 0, ReactionKind::SmallIce, 10, 40, 40);
    StartBossShotGroup(0);
    RunBossShotGroups();
    Boss.hitPoints = 1;
    Boss.heroineOut = 1;
    HitBoss();
    EXPECT_EQ(Boss.state, BossDefeated);
    EXPECT_EQ(Boss.stateFrame, 0);
    EXPECT_EQ(Boss.heroineOut, 0);
    EXPECT_EQ(Enemies[3].state, EnemyState::Active);
    EXPECT_FALSE(BossShown());
    BossFrame();
    EXPECT_EQ(Enemies[3].state, EnemyState::Free);
    EXPECT_EQ(EffectEmitters[0].active, 1);
    EXPECT_EQ(EffectEmitters[0].type, EmitterBossDefeat);
    // The shot group winds down: no more spawning, and its bullet no longer hurts.
    RunBossShotGroups();
    EXPECT_EQ(BossShotGroups[0].active, BossShotGroupState::WindingDown);
    const BossBullet& shot = BossShotGroups[0].bullets[0];
    ASSERT_EQ(shot.active, 1);
    EXPECT_EQ(FindBossBulletTouchingBox(shot.left, shot.top, shot.right, shot.bottom), nullptr);

    SceneFrame = 77;
    Frames(118);  // stateFrame 119
    EXPECT_EQ(SceneId, SceneBossFight);
    BossFrame();
    EXPECT_EQ(SceneId, SceneBossBeaten);
    EXPECT_EQ(SceneFrame, 0);
    EXPECT_EQ(Boss.hitPoints, 0);
    EXPECT_EQ(Stats.boss_hits, 1);
}

// A beaten boss is no longer driven, but terrain and motion still apply.
TEST_F(BossFrameworkTest, BossTurnsAtAWallOnlyWhenMovingIntoIt) {
    struct Case {
        double x, vx;
        double expectedVx;
        uint8_t expectedMirrored;
    };
    const Case cases[] = {
        {108, -2, 2, 1},    // into the left wall: turns, the picture flips
        {108, 2, 2, 0},     // away from it: keeps going
        {852, 2, -2, 1},    // into the right wall
        {852, -2, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x + c.vx);
        ClearBossTables();
        InitBoss();
        Boss.state = BossDefeated;
        Boss.stateFrame = 500;
        Boss.x = c.x;
        Boss.y = 590;
        Boss.vx = c.vx;
        RefreshBossBox();
        UpdateBoss();
        EXPECT_DOUBLE_EQ(Boss.vx, c.expectedVx);
        EXPECT_EQ(Boss.mirrored, c.expectedMirrored);
    }
}

TEST_F(BossFrameworkTest, FallingBossLandsOnTheFloor) {
    Boss.state = BossDefeated;
    Boss.stateFrame = 500;
    Boss.y = 300;
    for (int i = 0; i < 200; ++i) {
        RefreshBossBox();
        UpdateBoss();
    }
    EXPECT_EQ(Boss.onGround, 1);
    EXPECT_EQ(Boss.airborne, 0);
    EXPECT_DOUBLE_EQ(Boss.vy, 0);
    EXPECT_LT(Boss.y, 640);
    EXPECT_GT(Boss.y, 580);
}

TEST(BossGaugeTest, ThreeOfFiveLostHitPointsFillTheTopOfTheGauge) {
    double top = 0, bottom = 0;
    BossGaugeSegment(0, 5, &top, &bottom);
    EXPECT_DOUBLE_EQ(top, 126);
    BossGaugeSegment(2, 5, &top, &bottom);
    EXPECT_NEAR(bottom, 289.8, 1e-9);
    BossGaugeSegment(4, 5, &top, &bottom);
    EXPECT_DOUBLE_EQ(bottom, 126 + 273);
}

TEST_F(BossFrameworkTest, PosesPickTheirCellsFromTheLastOne) {
    BossImages.poseCellCount[0] = 4;
    BossImages.poseCellCount[3] = 14;
    struct Case {
        int pose, hurtTimer, counterB;
        int set, cell;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 3}, {0, 6, 0, 0, 2}, {0, 23, 0, 0, 0}, {0, 24, 0, 0, 3},
        {3, 0, 83, 3, 0}, {4, 0, 41, 3, 0}, {4, 0, 3, 3, 12},
        {5, 0, 0, -1, -1}, {12, 0, 0, -1, -1}, {14, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        Boss.pose = c.pose;
        Boss.hurtTimer = c.hurtTimer;
        Boss.counterB = c.counterB;
        int set = -1;
        EXPECT_EQ(BossPoseCell(Boss, &set), c.cell);
        if (c.cell >= 0) {
            EXPECT_EQ(set, c.set);
        }
    }
    BossImages.poseCellCount.fill(0);
}

}  // namespace
