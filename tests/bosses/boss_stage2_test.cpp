// The stage-2 boss: the doll knocked loose by the first hit, the second hit
// that costs a point, the pickup that ends the chase, her programs by hit
// points, the fluff-balls she calls (also into a full enemy table) and the
// arena edge.
#include <gtest/gtest.h>

#include "bosses/boss_stage2.hpp"
#include "bosses/boss_stages.hpp"
#include "bosses/driver_fixture.hpp"
#include "enemies/enemy.hpp"

namespace {

class Stage2BossTest : public DriverFixture {
protected:
    void SetUp() override { StartFight(2, 200, 600); }

    static BossCompanion& Doll() { return BossCompanions[0]; }

    // The doll lying still on the boss, long enough loose to be picked up.
    static void LayDollOnBoss(int32_t counter) {
        BossCompanion& doll = Doll();
        doll.shown = 1;
        doll.counter = counter;
        doll.x = Boss.x;
        doll.y = Boss.y;
        doll.vx = doll.vy = 0;
        doll.boxLeft = doll.x - 32;
        doll.boxRight = doll.x + 32;
        doll.boxTop = doll.y - 32;
        doll.boxBottom = doll.y + 32;
    }

    // First hit landed and her chase started after the blinking.
    void StartChase() {
        RunToProgramFrame(10);
        LandHit();
        RunFrame();
        RunToProgramFrame(5);
    }
};

TEST_F(Stage2BossTest, SetUpCarriesTheDollAtHerCentre) {
    const BossCompanion& doll = Doll();
    EXPECT_EQ(doll.active, 1);
    EXPECT_EQ(doll.shown, 0);
    EXPECT_EQ(doll.animated, 1);
    EXPECT_EQ(doll.x, 520);
    EXPECT_EQ(doll.y, 560);
    EXPECT_EQ(doll.probe.radius, 32);
    EXPECT_EQ(doll.boxLeft, 488);
    EXPECT_EQ(doll.boxBottom, 592);
}

TEST_F(Stage2BossTest, FirstHitKnocksTheDollAwayFromTheHeroineAndCostsNothing) {
    struct Case {
        double heroineX;
        double dollVx;
    };
    for (const Case c : {Case{200, 7}, Case{800, -7}}) {
        StartFight(2, c.heroineX, 600);
        RunToProgramFrame(10);
        LandHit();
        RunFrame();
        EXPECT_EQ(Boss.hitPoints, 3);
        EXPECT_EQ(Boss.mode, Stage2ModeChase);
        EXPECT_EQ(BossProgram.programActive, 0);
        EXPECT_EQ(Doll().shown, 1);
        EXPECT_EQ(Doll().vx, c.dollVx) << "heroine at " << c.heroineX;
        EXPECT_EQ(Doll().vy, -15);
        EXPECT_EQ(Doll().counter, 1);
    }
}

TEST_F(Stage2BossTest, SecondHitBeforeThePickupCostsAPointAndPickupEndsHerRetreat) {
    StartChase();
    ASSERT_EQ(Boss.mode, Stage2ModeChase);
    ASSERT_EQ(Boss.state, BossFighting);
    LandHit();
    RunFrame();
    EXPECT_EQ(Boss.hitPoints, 2);
    EXPECT_EQ(Boss.mode, Stage2ModeGoingBack);
    RunFrame();
    EXPECT_EQ(Boss.vulnerable, 0);
    EXPECT_EQ(Boss.vx, Boss.x < Doll().x ? 4 : -4);

    LayDollOnBoss(60);
    RunFrame();
    EXPECT_EQ(Doll().shown, 0);
    EXPECT_EQ(Boss.mode, Stage2ModeAttack);
    RunFrame();
    EXPECT_EQ(Boss.vulnerable, 1);
}

TEST_F(Stage2BossTest, DollIsPickedUpOnlyLyingStillAfterSixtyFrames) {
    struct Case {
        int32_t counter;
        double vx;
        bool pickedUp;
    };
    const Case cases[] = {{60, 0, true}, {59, 0, false}, {200, 7, false}};
    for (const Case& c : cases) {
        SetUp();
        StartChase();
        LayDollOnBoss(c.counter);
        Doll().vx = c.vx;
        UpdateCompanion();
        EXPECT_EQ(Doll().shown == 0, c.pickedUp) << "counter " << c.counter << " vx " << c.vx;
        EXPECT_EQ(Boss.mode == Stage2ModeAttack, c.pickedUp);
    }
}

TEST_F(Stage2BossTest, ShotKindAndHopFollowHerHitPoints) {
    struct Case {
        int32_t hitPoints;
        int32_t frame;
        int32_t kind;
    };
    const Case cases[] = {{3, 50, 2}, {2, 50, 3}, {1, 60, 3}};
    for (const Case& c : cases) {
        SetUp();
        Boss.hitPoints = c.hitPoints;
        RunToProgramFrame(c.frame);
        RunFrame();
        EXPECT_EQ(GroupsOfKind(c.kind), 1) << "hit points " << c.hitPoints;
        EXPECT_EQ(Boss.pose, 13);
    }
    // The last hit point: a long hop toward x 240 at program frame 120.
    SetUp();
    Boss.hitPoints = 1;
    RunToProgramFrame(120);
    const double x = Boss.x;
    DriveStage2Boss();
    EXPECT_EQ(Boss.jumpSpeed, -20);
    EXPECT_EQ(Boss.pose, 6);
    EXPECT_GE(Boss.vx * 120 + x, 240 - 30 - 1e-9);
    EXPECT_LE(Boss.vx * 120 + x, 240 + 30 + 1e-9);
}

TEST_F(Stage2BossTest, TripleShotIsAColumnTowardTheHeroineThatCannotBeFrozen) {
    Boss.x = 500;
    Boss.y = 600;
    StartBossShotGroup(2);
    RunBossShotGroups();
    const BossShotGroup& g = BossShotGroups[0];
    ASSERT_EQ(g.liveBullets, 3);
    for (int k = 0; k < 3; ++k) {
        const BossBullet& b = g.bullets[k];
        EXPECT_EQ(b.bulletClass, BossBulletClass::Plain);
        EXPECT_NEAR(b.y, 600 - 40 + 20 * k, 1e-6);
        EXPECT_NEAR(b.x, 500 - 3, 1e-6);  // the heroine is to the left
        EXPECT_EQ(b.damage, 20);
    }
}

TEST_F(Stage2BossTest, FluffBallsArriveAtTheArenaSidesWhileSlotsAreFree) {
    struct Case {
        int32_t freeSlots;  // the lowest slots taken, the rest free
        int32_t added;
    };
    for (const Case c : {Case{128, 2}, Case{1, 1}, Case{0, 0}}) {
        SetUp();
        for (int32_t i = 0; i < kEnemySlots - c.freeSlots; ++i) Enemies[i].state = EnemyState::Held;
        RunToProgramFrame(100);
        RunFrame();
        int32_t added = 0;
        for (int32_t i = kEnemySlots - c.freeSlots; i < kEnemySlots; ++i) {
            const Enemy& e = Enemies[i];
            if (e.state != EnemyState::Active) continue;
            ++added;
            EXPECT_EQ(e.x, added == 1 ? 120 : 760);
            EXPECT_EQ(e.y, 600);
            EXPECT_EQ(e.kind, ReactionKind::SmallIce);
            EXPECT_EQ(e.imageSet, 3);
            EXPECT_EQ(e.hitPoints, 10);
            EXPECT_EQ(e.bodyCircle.radius, 10);
        }
        EXPECT_EQ(added, c.added) << c.freeSlots << " free slots";
    }
}

TEST_F(Stage2BossTest, ArenaEdgePutsHerBackInsideAndTurnsHerOnlyWhenHeadingOut) {
    struct Case {
        double x, vx;
        double xAfter, vxAfter;
    };
    const Case cases[] = {
        {765, 1, 755, -1},   // heading out: back inside and turned
        {765, -1, 755, -1},  // already heading in: keeps going
        {765, 0, 755, 0},    // standing past the edge is not pushed further out
        {115, -1, 125, 1},
        {115, 1, 125, 1},
        {500, 1, 500, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        RunToProgramFrame(10);  // a frame on which her program sets no speed
        Boss.x = c.x;
        Boss.vx = c.vx;
        DriveStage2Boss();
        EXPECT_EQ(Boss.x, c.xAfter) << "x " << c.x << " vx " << c.vx;
        EXPECT_EQ(Boss.vx, c.vxAfter) << "x " << c.x << " vx " << c.vx;
    }
}

}  // namespace
