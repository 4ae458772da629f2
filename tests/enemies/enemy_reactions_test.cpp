// Reactions of the three kinds to the freeze spray and to kicked ice.
#include "audio/sound_request.hpp"
#include "core/run_stats.hpp"
#include "play_fixture.hpp"
#include "terrain/ice_blocks.hpp"

using EnemyReactions = PlayFixture;

// Slots 3 and 7 both touch the enemy, yet one freeze must result: one block, one step of the
// chain, one in the statistics.
TEST_F(EnemyReactions, FrozenOnceByTheFirstParticleInPoolOrder) {
    struct FreezeCase {
        int32_t kind;
        double iceSize;
        int32_t owner;
    };
    // Small ice remembers the slot of the enemy inside it, here 12; large ice is expected to have
    // 0 there.
    const std::vector<FreezeCase> cases = {{ReactionKind::LargeIce, 80, 0}, {ReactionKind::SmallIce, 40, 12}};
    for (const FreezeCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // The chain and freeze counts are expected to be exactly 1, so each case needs a full
        // reset.
        ResetAll();
        PutHeroine(700, 300);
        Enemy& e = AddEnemy(12, 800, 300, 1, c.kind);
        PutSprayParticle(1, 500, 300);  // elsewhere
        PutSprayParticle(3, 790, 300);
        PutSprayParticle(7, 800, 310);
        CheckEnemyHits();
        EXPECT_EQ(e.state, EnemyState::Held);
        EXPECT_EQ(e.holdKind, HoldKind::InIce);
        ASSERT_EQ(e.iceIndex, 0);
        EXPECT_EQ(IceBlocksEnd, 1);  // one block only
        EXPECT_EQ(IceBlocks[0].width, c.iceSize);
        // The block stands at the enemy's own x, not at the 790 of the particle that hit.
        EXPECT_EQ(IceBlocks[0].x, 800.0);
        EXPECT_EQ(IceBlocks[0].ownerEnemy, c.owner);
        EXPECT_EQ(Player.freezeChain, 1);
        EXPECT_EQ(Stats.freezes, 1);
        EXPECT_EQ(CountEffects(EffectSprayParticle), 3);  // particles are not used up
        CheckEnemyHits();  // a held enemy is not hit again
        EXPECT_EQ(IceBlocksEnd, 1);
    }
}

// Unlike the freezing kinds, armour uses up the particle that hits it, and just one per check:
// slot 3 goes and slot 7 stays.
TEST_F(EnemyReactions, ArmourDeflectsTheFirstParticleWithSparks) {
    Enemy& e = AddEnemy(0, 800, 300, 1, ReactionKind::Armoured, 40);
    const Enemy before = e;
    PutSprayParticle(3, 790, 300, 0);
    PutSprayParticle(7, 800, 300, 1);
    CheckEnemyHits();
    EXPECT_EQ(CountEffects(EffectSprayParticle), 1);
    EXPECT_EQ(Effects[7].kind, EffectSprayParticle);
    EXPECT_EQ(CountEffects(EffectNoDamageSpark), 5);
    for (const Effect& spark : Effects) {
        if (spark.active == 1 && spark.kind == EffectNoDamageSpark) {
            // The two particles differ in their last argument, 0 and 1, so a mirror of 0 ties the
            // sparks to slot 3.
            EXPECT_EQ(spark.mirror, 0);
        }
    }
    EXPECT_EQ(SoundRequest[12].SoundRequested, 1);
    EXPECT_EQ(e.state, before.state);
    EXPECT_EQ(e.hitPoints, before.hitPoints);
    EXPECT_EQ(IceBlocksEnd, 0);
}

TEST_F(EnemyReactions, KickableBlocksDentArmourEachOnce) {
    Enemy& e = AddEnemy(0, 800, 300, 1, ReactionKind::Armoured, 30);
    MakeSmallIce(kNoOwnerEnemy, 790, 300);
    MakeSmallIce(kNoOwnerEnemy, 810, 300);
    MakeLargeIce(800, 300);  // large blocks do not count here
    CheckEnemyHits();
    // Each of the two small blocks takes 20: 30 - 20 - 20 = -10. Hit points are not held at zero.
    EXPECT_EQ(e.hitPoints, -10);
    EXPECT_EQ(e.state, EnemyState::Held);
    EXPECT_EQ(e.holdKind, HoldKind::Stunned);
    // Being spent does not kill by itself: the hit check leaves the enemy stunned, and this later
    // step turns it to dying.
    KillSpentEnemies();
    EXPECT_EQ(e.state, EnemyState::Dying);
}

// The first two cases have a freezable kind in the wrong state, the last two the right state with
// an unknown kind. In each, the touching particle must survive as well.
TEST_F(EnemyReactions, OnlyActiveEnemiesOfKnownKindsReact) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {EnemyState::Recovering, ReactionKind::LargeIce},
        {EnemyState::Held, ReactionKind::SmallIce},
        {EnemyState::Active, -1},
        {EnemyState::Active, 3},
    };
    for (const auto& [state, kind] : cases) {
        ResetAll();
        Enemy& e = AddEnemy(0, 800, 300, 1, kind);
        e.state = state;
        PutSprayParticle(0, 800, 300);
        CheckEnemyHits();
        EXPECT_EQ(e.state, state);
        EXPECT_EQ(IceBlocksEnd, 0);
        EXPECT_EQ(Effects[0].active, 1);
    }
}

// Enemy 3 is near enough but recovering, and enemy 5 is active but too far away, so at first
// neither counts.
TEST_F(EnemyReactions, HeroineIsTouchedOnlyByActiveEnemies) {
    PutHeroine(800, 300);
    AddEnemy(3, 830, 300, 1, ReactionKind::LargeIce).state = EnemyState::Recovering;
    AddEnemy(5, 900, 300, 1, ReactionKind::LargeIce);
    const PlayerBox& b = Player.bodyBox;
    EXPECT_EQ(FindEnemyTouchingBox(b.left, b.top, b.right, b.bottom), -1);
    Enemies[5].x = 850;
    // The search reads stored boxes, so a changed x has no effect until they are refreshed.
    RefreshEnemyBoxes();
    EXPECT_EQ(FindEnemyTouchingBox(b.left, b.top, b.right, b.bottom), 5);
}
