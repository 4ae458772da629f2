// The pool and its spawners: lowest free slot first, a full pool drops new
// effects (their sounds are still requested), the chain popup's pictures.
#include <vector>

#include "audio/sound_request.hpp"
#include "effects/emitters.hpp"
#include "effects_fixture.hpp"

// The sound request does not depend on getting a slot, so a shatter is heard even when no shard
// can be shown.
TEST_F(EffectsTest, FullPoolDropsShardsButStillRequestsTheSound) {
    FillPool();
    EXPECT_EQ(FindFreeEffect(), -1);
    SpawnIceShatter(100, 100);
    EXPECT_EQ(LiveOfKind(EffectIceShard), 0);
    EXPECT_EQ(SoundRequest[16].SoundRequested, 1);
    EXPECT_EQ(SoundRequest[16].SoundPlayMode, 1);

    // Two slots freed: the six shards get only those two, lowest first.
    EndEffect(700);
    EndEffect(3);
    SpawnIceShatter(100, 100);
    EXPECT_EQ(Effects[3].kind, EffectIceShard);
    EXPECT_EQ(Effects[700].kind, EffectIceShard);
    // Six shards were wanted and two slots were free; the other four are dropped and no live
    // effect is replaced.
    EXPECT_EQ(LiveOfKind(EffectIceShard), 2);
}

// No update runs here, so these are pure spawn values and the position is still the exact point
// given. The reset pool puts the six shards in slots 0 to 5.
TEST_F(EffectsTest, ShardsStartWithinTheirRanges) {
    SpawnIceShatter(120, 80);
    ASSERT_EQ(LiveOfKind(EffectIceShard), 6);
    for (int i = 0; i < 6; ++i) {
        const Effect& e = Effects[i];
        EXPECT_EQ(e.blend, 1);
        EXPECT_GE(e.alpha, 100);
        EXPECT_LE(e.alpha, 150);
        EXPECT_GE(e.scale, 0.8);
        EXPECT_LE(e.scale, 1.0);
        EXPECT_DOUBLE_EQ(e.heading, e.rotation);
        EXPECT_GE(e.vx, -3);
        EXPECT_LE(e.vx, 3);
        // Negative vy is upwards, as y grows downwards: shards leap up while vx may go either way.
        EXPECT_GE(e.vy, -3.5);
        EXPECT_LE(e.vy, -2.5);
        EXPECT_DOUBLE_EQ(e.x, 120);
        EXPECT_DOUBLE_EQ(e.y, 80);
        EXPECT_EQ(e.space, kEffectWorldSpace);
    }
}

// The extra emitter has another type than those filling the table, so an overwritten slot would
// show. One death burst more than the table holds must likewise be dropped without harm.
TEST_F(EffectsTest, FullEmitterAndBurstTablesMakeNothing) {
    for (int i = 0; i < kEmitterSlots; ++i) StartEmitter(EmitterBossDefeat, i, 0);
    StartEmitter(EmitterTimeOrbs, 999, 999);
    for (const EffectEmitter& em : EffectEmitters) EXPECT_EQ(em.type, EmitterBossDefeat);
    for (int i = 0; i < kDeathBurstSlots + 1; ++i) SpawnDeathBurst();
    for (const DeathBurst& b : DeathBursts) EXPECT_EQ(b.active, 1);
}

TEST_F(EffectsTest, ChainNumberShowsTensOnlyFromTen) {
    struct Case {
        int n;
        std::vector<std::pair<double, kit::ImageHandle>> pictures;  // x, image in slot order
    };
    // Handles of 100 + digit let the image field reveal which digit was chosen.
    for (int d = 0; d < 10; ++d) PlayerImages.chainDigits[d] = 100 + d;
    PlayerImages.chainLabel = 200;
    // For 12 the tens digit 1 goes to x 20 and the ones digit 2 to x 70, then the label. For 7 the
    // tens slot is left out but the ones digit keeps its place, and for 10 the zero is still
    // drawn.
    const std::vector<Case> cases = {
        {7, {{70, 107}, {200, 200}}},
        {12, {{20, 101}, {70, 102}, {200, 200}}},
        {10, {{20, 101}, {70, 100}, {200, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        ResetEffectsState();
        SpawnChainNumber(c.n);
        ASSERT_EQ(LiveOfKind(EffectChainNumber), static_cast<int>(c.pictures.size()));
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            const Effect& e = Effects[i];
            EXPECT_DOUBLE_EQ(e.x, c.pictures[i].first);
            EXPECT_EQ(e.image, c.pictures[i].second);
            EXPECT_DOUBLE_EQ(e.y, 550);
            EXPECT_DOUBLE_EQ(e.vy, -10);
            EXPECT_EQ(e.alpha, 30);
            EXPECT_EQ(e.blend, 0);
            EXPECT_EQ(e.space, kEffectScreenSpace);
        }
    }
}

// Each call makes five sparks, 22.5 degrees apart, centred on the way given. Direction 1 spans -45
// to 45 degrees; direction 0 spans 135 to 225. The first argument also ends up in mirror.
TEST_F(EffectsTest, NoDamageSparksFanOutForward) {
    SpawnNoDamageSparks(1, 50, 60);
    SpawnNoDamageSparks(0, 50, 60);
    ASSERT_EQ(LiveOfKind(EffectNoDamageSpark), 10);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Effects[i].heading, -0.7853981575 + i * 0.39269907875, 1e-12);
        EXPECT_EQ(Effects[i].mirror, 1);
        EXPECT_NEAR(Effects[5 + i].heading, 2.3561944725 + i * 0.39269907875, 1e-12);
        EXPECT_EQ(Effects[5 + i].mirror, 0);
        EXPECT_DOUBLE_EQ(Effects[i].speed, 2);
    }
}

TEST_F(EffectsTest, WarningAndBannerHoldTheDamagePortraitWhileTheyLive) {
    SpawnWarning();
    EXPECT_EQ(Boss.damageFace, 1);
    // The warning ends at age 60, so after 59 updates the portrait still holds, and the update
    // that frees the effect also clears it.
    for (int i = 0; i < 59; ++i) UpdateEffects(SupportVx);
    EXPECT_EQ(Boss.damageFace, 1);
    UpdateEffects(SupportVx);
    EXPECT_EQ(Boss.damageFace, 0);

    // A full pool shows no banner, and so no damage portrait that nothing would clear.
    FillPool();
    SpawnBossBanner(720, 300);
    EXPECT_EQ(Boss.damageFace, 0);
}
