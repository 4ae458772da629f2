// Boss bullets: frozen by the spray and by touching ice, ice broken by the
// fireballs, lifetimes, full tables, and what they do to the heroine and to
// small-ice enemies.
#include <gtest/gtest.h>

#include "bosses/boss_fixture.hpp"
#include "enemies/enemy_placements.hpp"
#include "player/player.hpp"

namespace {

using BossBulletsTest = BossFixture;

TEST_F(BossBulletsTest, SprayFreezesAFreezableBulletIntoOneBlockAtItsCentre) {
    BossBullet& b = ParkBullet(BossBulletClass::Freezable, 400, 400);
    Effect& particle = PutSprayParticle(7, 405, 402);
    RunBossShotGroups();
    EXPECT_EQ(b.active, 0);
    EXPECT_EQ(particle.active, 0);
    ASSERT_EQ(CountActiveIce(), 1);
    // The particle hit at 405, 402, so 400, 400 shows that the block takes the bullet's centre and
    // not the point of contact.
    EXPECT_DOUBLE_EQ(IceBlocks[0].x, 400);
    EXPECT_DOUBLE_EQ(IceBlocks[0].y, 400);
    EXPECT_EQ(IceBlocks[0].iceMode, IceMode::Kickable);
    EXPECT_EQ(IceBlocks[0].ownerEnemy, kNoOwnerEnemy);
}

// The positions are those of the test above and only the bullet's class differs, so the class
// alone decides that both survive.
TEST_F(BossBulletsTest, SprayPassesThroughBulletsThatDoNotFreeze) {
    BossBullet& b = ParkBullet(BossBulletClass::IceBreaking, 400, 400);
    Effect& particle = PutSprayParticle(7, 405, 402);
    RunBossShotGroups();
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(particle.active, 1);
    EXPECT_EQ(CountActiveIce(), 0);
}

TEST_F(BossBulletsTest, FreezingSpreadsThroughTouchingBulletsOneAfterAnother) {
    // Slot 0 touches only slot 1, slot 1 touches the block: the chain runs
    // against slot order, so it takes one frame per bullet.
    BossBullet& far = ParkBullet(BossBulletClass::Freezable, 360, 400);
    BossBullet& near = ParkBullet(BossBulletClass::Freezable, 385, 400);
    MakeSmallIce(kNoOwnerEnemy, 400, 400);
    RunBossShotGroups();
    EXPECT_EQ(near.active, 0);
    EXPECT_EQ(far.active, 1);
    // The block made by hand and the one from the near bullet. The far bullet, 40 from the first
    // block, had its turn before the second one existed.
    EXPECT_EQ(CountActiveIce(), 2);
    RunBossShotGroups();
    EXPECT_EQ(far.active, 0);
    EXPECT_EQ(CountActiveIce(), 3);
    EXPECT_DOUBLE_EQ(IceBlocks[2].x, 360);
}

TEST_F(BossBulletsTest, FrozenBulletKickedBackHurtsTheBoss) {
    Frames(3);
    BossBullet& b = ParkBullet(BossBulletClass::Freezable, Boss.x - 100, Boss.y);
    const double x = b.x;
    PutSprayParticle(0, x, Boss.y);
    RunBossShotGroups();
    ASSERT_EQ(CountActiveIce(), 1);
    BlockCell& block = IceBlocks[0];
    block.vx = block.speed = 10;
    // Twenty steps of 10 cover 200, twice the gap of 100 to the boss, and the loop ends early once
    // the block is gone.
    for (int i = 0; i < 20 && block.active; ++i) {
        block.x += 10;
        // The test moves the block itself, so both edges must shift with x to keep the hit box
        // around it.
        block.left += 10;
        block.right += 10;
        // Clearing the speed before each step keeps the boss from drifting away from the block's
        // path.
        Boss.vx = Boss.vy = 0;
        BossFrame();
    }
    EXPECT_EQ(block.active, 0);
    EXPECT_EQ(Boss.state, BossHurt);
}

TEST_F(BossBulletsTest, IceBreakingBulletShattersKickableBlocksAndFliesOn) {
    BossBullet& b = ParkBullet(BossBulletClass::IceBreaking, 400, 400, 32);
    const int32_t first = MakeSmallIce(kNoOwnerEnemy, 390, 400);
    const int32_t second = MakeSmallIce(kNoOwnerEnemy, 420, 400);
    const int32_t carried = MakeSmallIce(kNoOwnerEnemy, 400, 410);
    // This block overlaps the bullet as the other two do; only its mode sets it apart, so its
    // survival shows that carried ice is spared.
    IceBlocks[carried].iceMode = IceMode::Carried;
    RunBossShotGroups();
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(IceBlocks[first].active, 0);
    EXPECT_EQ(IceBlocks[second].active, 0);
    EXPECT_EQ(IceBlocks[carried].active, 1);
    // Two broken blocks give six shards each, and the carried one adds none.
    EXPECT_EQ(CountEffects(EffectIceShard), 12);
}

TEST_F(BossBulletsTest, BulletLivesItsLifetimeAndLeavesTheScreenFromItsSecondFrame) {
    BossBullet& timed = ParkBullet(BossBulletClass::Plain, 400, 400);
    timed.lifetime = 300;
    BossBullet& outside = ParkBullet(BossBulletClass::Plain, -150, 400);  // born off the screen
    RunBossShotGroups();
    EXPECT_EQ(outside.active, 1);
    RunBossShotGroups();
    EXPECT_EQ(outside.active, 0);
    // Two runs are done already, so i from 2 to 299 brings the total to 300, the whole lifetime;
    // the bullet is still live then and goes in run 301.
    for (int i = 2; i < 300; ++i) RunBossShotGroups();
    EXPECT_EQ(timed.active, 1);
    RunBossShotGroups();
    EXPECT_EQ(timed.active, 0);
    EXPECT_EQ(BossShotGroups[0].active, BossShotGroupState::Free);
}

TEST_F(BossBulletsTest, FullTablesDropNewGroupsAndBullets) {
    for (int g = 0; g < kBossShotGroupSlots; ++g) StartBossShotGroup(9);
    EXPECT_EQ(BusyBossShotGroups(), kBossShotGroupSlots);
    StartBossShotGroup(0);
    // Kind 9 everywhere proves that the late start with kind 0 took over no busy group.
    for (const BossShotGroup& group : BossShotGroups) EXPECT_EQ(group.kind, 9);
    for (int i = 0; i < kBossBulletsPerGroup; ++i) ASSERT_NE(TakeBossBullet(5, 400, 400, 8, 8), nullptr);
    EXPECT_EQ(FindFreeBossBullet(5), -1);
    EXPECT_EQ(TakeBossBullet(5, 400, 400, 8, 8), nullptr);
    // The two slots just outside the table, one below and one past the end, give the same -1 as a
    // full group.
    EXPECT_EQ(FindFreeBossBullet(-1), -1);
    EXPECT_EQ(FindFreeBossBullet(kBossShotGroupSlots), -1);
}

TEST_F(BossBulletsTest, HeroineTakesTheBulletsDamageAndTheBodysTwentyFacingTheBoss) {
    struct Case {
        bool bullet, body;
        int32_t hpLost;
    };
    // Bullet and body together cost 30, not 50: one call takes a single hit, and the bullet's
    // comes first.
    const Case cases[] = {{true, false, 30}, {false, true, 20}, {true, true, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hpLost);
        // Each case starts afresh, since the one before leaves a bullet in the table and the
        // heroine hurt, with less hp and turned around.
        ClearBossShotGroups();
        PutHeroine(200, 600);
        Player.state = PlayerNormal;
        Player.hp = 100;
        Player.facingRight = 0;
        // At 230 the boss's body reaches the heroine at 200; at 700 it is well clear, leaving the
        // bullet as the only source of damage.
        Boss.x = c.body ? 230 : 700;
        Boss.y = 600;
        RefreshBossBox();
        if (c.bullet) ParkBullet(BossBulletClass::Freezable, 190, 600);
        CheckPlayerDamage();
        EXPECT_EQ(Player.hp, 100 - c.hpLost);
        EXPECT_EQ(Player.state, PlayerHurt);
        // The boss is to her right in all three cases, so 1 is expected each time. The bullet at
        // 190 is on her left, which shows that she turns to the boss and not to what hit her.
        EXPECT_EQ(Player.facingRight, Boss.x >= Player.x ? 1 : 0);
    }
}

TEST_F(BossBulletsTest, BlinkingOrBeatenBossAndWindingDownBulletsDoNotHurt) {
    PutHeroine(200, 600);
    Player.hp = 100;
    Boss.x = 210;
    Boss.y = 600;
    RefreshBossBox();
    Boss.state = BossRecovering;
    ParkBullet(BossBulletClass::Freezable, 190, 600);
    // Boss and bullet both overlap her, so the unchanged hp needs both exemptions to hold: the
    // recovering boss and the group that is winding down.
    BossShotGroups[0].active = BossShotGroupState::WindingDown;
    CheckPlayerDamage();
    EXPECT_EQ(Player.hp, 100);
    EXPECT_EQ(Player.state, PlayerNormal);
}

TEST_F(BossBulletsTest, HeroineOutKillsHerInTheFightAndHerLastLifeSetsIt) {
    Player.lives = 1;
    TimeLeft = 200;
    Boss.heroineOut = 1;
    SceneId = SceneStagePlay;
    CheckPlayerDeath();
    // The same flag does nothing in the stage scene; she dies of it only once the scene is the
    // boss fight.
    EXPECT_EQ(Player.state, PlayerNormal);
    SceneId = SceneBossFight;
    CheckPlayerDeath();
    ASSERT_EQ(Player.state, PlayerDead);
    // Cleared here so that the 1 checked below can only come from UpdateDeadPlayer spending her
    // last life.
    Boss.heroineOut = 0;
    UpdateDeadPlayer();
    EXPECT_EQ(Player.lives, 0);
    EXPECT_EQ(Boss.heroineOut, 1);
}

// The enemy starts with 30 hit points and ends at -10, so only the two ice-breaking bullets count
// and the freezable one at the same spot takes nothing. Hit points may go below zero.
TEST_F(BossBulletsTest, IceBreakingBulletsHurtSmallIceEnemiesFrozenOrNot) {
    Enemy& e = AddEnemy(4, 400, 400, 0, ReactionKind::SmallIce, 30, 40, 40);
    ParkBullet(BossBulletClass::IceBreaking, 395, 400, 32);
    ParkBullet(BossBulletClass::IceBreaking, 405, 400, 32);
    ParkBullet(BossBulletClass::Freezable, 400, 400);
    PutSprayParticle(0, 400, 400);
    CheckEnemyHits();
    EXPECT_EQ(e.hitPoints, -10);  // two bullets, 20 each
    EXPECT_EQ(e.state, EnemyState::Held);
    EXPECT_EQ(e.holdKind, HoldKind::Stunned);
    EXPECT_EQ(CountActiveIce(), 1);  // frozen first, then stunned in its block
    // It stands 200 away from the first enemy and gets a bullet of its own, so its full 30 hit
    // points come from its reaction kind and not from a miss.
    Enemy& armoured = AddEnemy(5, 600, 400, 0, ReactionKind::Armoured, 30, 40, 40);
    ParkBullet(BossBulletClass::IceBreaking, 600, 400, 32);
    CheckEnemyHits();
    EXPECT_EQ(armoured.hitPoints, 30);
}

TEST_F(BossBulletsTest, EnemySlotOutOfRangeOrRowCutShortAddsNothing) {
    EnemyPlacement p{};
    p.x = 400;
    p.y = 400;
    p.width = p.height = 40;
    // One below the table, one past its end, and one far beyond it.
    for (int32_t slot : {-1, kEnemySlots, 1 << 30}) SpawnEnemyFromPlacement(slot, p);
    for (const Enemy& e : Enemies) EXPECT_EQ(e.state, EnemyState::Free);

    // The last row of a file ends before its height and width.
    const std::string path = WriteFile("short.str", "head\nhead\n0,0,0,0,0,10,7,10");
    LoadEnemyPlacementsFile(path.c_str());
    EXPECT_FALSE(PlacementComplete(EnemyPlacements[0]));
    // The row's 10 and 7 give a cell centre of 840, 600 at 80 units a cell; the heroine is put 700
    // to the left of it, at 140, 600.
    PutHeroine(10 * 80 + 40 - 700, 7 * 80 + 40);
    SpawnEnemies();
    EXPECT_EQ(Enemies[0].state, EnemyState::Free);
}

}  // namespace
