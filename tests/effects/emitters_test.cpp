// Emitters, death bursts, the time orbs flying to the clock and the screen shake.
#include <cstdlib>

#include "audio/sound_request.hpp"
#include "effects/emitters.hpp"
#include "effects/screen_shake.hpp"
#include "effects_fixture.hpp"
#include "player/spray.hpp"

namespace {

// Runs the effects step until no time orb is left (or a limit), clearing the
// sound requests as the frame dispatcher does; returns whether sound 30 was asked.
bool RunUntilOrbsArrive(int limit) {
    bool chimed = false;
    for (int f = 0; f < limit; ++f) {
        SoundRequest[30].SoundRequested = 0;
        UpdateEffectsAndEmitters(SupportVx);
        chimed = chimed || SoundRequest[30].SoundRequested == 1;
        bool orbLeft = false;
        for (const Effect& e : Effects) orbLeft = orbLeft || (e.active == 1 && e.kind == EffectTimeOrb);
        if (!orbLeft && f > 0) break;
    }
    return chimed;
}

}  // namespace

TEST_F(EffectsTest, OrbsAreWorthTheChainAtArrivalDividedByThree) {
    struct Case {
        int freezes;      // freezes a few frames apart, the chain still running at arrival
        int timeLeft, timeLimit;
        int expected;
    };
    const Case cases[] = {
        {3, 100, 300, 106},  // 1 + 2 + 3 orbs, each worth 3 / 3
        {2, 100, 300, 100},  // 1 + 2 orbs worth 2 / 3 = 0
        {6, 290, 300, 300},  // 21 orbs worth 2 each, capped at the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freezes);
        ResetEffectsState();
        Player.freezeChain = 0;
        TimeLeft = c.timeLeft;
        TimeLimit = c.timeLimit;
        for (int i = 0; i < c.freezes; ++i) {
            CountFreeze(400, 300);
            for (int f = 0; f < 3; ++f) UpdateEffectsAndEmitters(SupportVx);
        }
        EXPECT_EQ(Player.freezeChain, c.freezes);
        EXPECT_EQ(LiveOfKind(EffectTimeOrb), c.freezes * (c.freezes + 1) / 2);  // 1 + 2 + ... orbs
        EXPECT_TRUE(RunUntilOrbsArrive(400));
        EXPECT_EQ(TimeLeft, c.expected);
    }
}

TEST_F(EffectsTest, CountFreezeRunsItsFourSteps) {
    Player.freezeChain = 2;
    Player.freezeChainTimer = 50;
    Camera = {1000, 200};
    CountFreeze(1400, 500);
    EXPECT_EQ(Player.freezeChain, 3);
    EXPECT_EQ(Player.freezeChainTimer, 0);
    EXPECT_EQ(LiveOfKind(EffectChainNumber), 2);  // the digit and the label
    EXPECT_EQ(EffectEmitters[0].active, 1);
    EXPECT_EQ(EffectEmitters[0].type, EmitterTimeOrbs);

    // The orbs start from the frozen thing's place on the screen, in screen space.
    UpdateEmitters();
    EXPECT_EQ(LiveOfKind(EffectTimeOrb), 3);
    for (const Effect& e : Effects) {
        if (e.active != 1 || e.kind != EffectTimeOrb) continue;
        EXPECT_DOUBLE_EQ(e.x, 400);
        EXPECT_DOUBLE_EQ(e.y, 300);
        EXPECT_EQ(e.space, kEffectScreenSpace);
        EXPECT_DOUBLE_EQ(e.box.right - e.box.left, 32);
    }
    // They keep their screen place when the camera moves.
    Camera = {0, 0};
    UpdateEffects(SupportVx);
    for (const Effect& e : Effects) {
        if (e.active == 1 && e.kind == EffectTimeOrb) {
            EXPECT_NEAR(e.x, 400 + e.vx, 1e-9);
        }
    }
}

TEST_F(EffectsTest, TimeOrbEmitterStaysBusyFor301Frames) {
    Player.freezeChain = 1;
    StartEmitter(EmitterTimeOrbs, 0, 0);
    for (int f = 0; f < 300; ++f) UpdateEmitters();
    EXPECT_EQ(EffectEmitters[0].active, 1);
    UpdateEmitters();
    EXPECT_EQ(EffectEmitters[0].active, 0);
}

TEST_F(EffectsTest, BossDefeatBurstEndsWithAShake) {
    StartEmitter(EmitterBossDefeat, 500, 400);
    UpdateEmitters();
    EXPECT_EQ(SoundRequest[26].SoundRequested, 1);
    EXPECT_EQ(LiveOfKind(EffectBurstRing), 3);
    EXPECT_EQ(LiveOfKind(EffectBurstFlashRing), 1);
    for (int f = 1; f < 120; ++f) UpdateEmitters();
    EXPECT_EQ(ScreenShake.active, 0);
    EXPECT_EQ(LiveOfKind(EffectBurstRing), 72);  // every 5th frame of 120, three each
    UpdateEmitters();  // t = 120
    EXPECT_EQ(EffectEmitters[0].active, 0);
    EXPECT_EQ(ScreenShake.active, 1);
    EXPECT_EQ(ScreenShake.amplitude, 5);
    EXPECT_EQ(ScreenShake.duration, 60);
}

TEST_F(EffectsTest, BossChargeRaisesItsSoundAndRunsSixtyOneTimes) {
    StartEmitter(EmitterBossCharge, 300, 300);
    EXPECT_EQ(SoundRequest[43].SoundRequested, 1);
    for (int f = 0; f <= 60; ++f) {
        EXPECT_EQ(EffectEmitters[0].active, 1);
        UpdateEmitters();
    }
    EXPECT_EQ(EffectEmitters[0].active, 0);
    EXPECT_EQ(LiveOfKind(EffectChargeRing), 4);   // t = 0, 20, 40, 60
    EXPECT_EQ(LiveOfKind(EffectChargeMote), 70);  // ten at t = 0, 10, ..., 60
}

TEST_F(EffectsTest, DeathBurstMakesOneFlashAndThirtySparks) {
    Player.x = 640;
    Player.y = 480;
    SpawnDeathBurst();
    for (int f = 0; f < 300; ++f) UpdateDeathBursts();
    EXPECT_EQ(DeathBursts[0].active, 1);
    UpdateDeathBursts();
    EXPECT_EQ(DeathBursts[0].active, 0);
    EXPECT_EQ(LiveOfKind(EffectDeathFlash), 1);
    EXPECT_EQ(LiveOfKind(EffectDeathSpark), 30);
    for (const Effect& e : Effects) {
        if (e.active != 1 || e.kind != EffectDeathSpark) continue;
        EXPECT_GE(e.x, 590);
        EXPECT_LE(e.x, 690);
        EXPECT_GE(e.y, 420);
        EXPECT_LE(e.y, 460);
    }
}

TEST_F(EffectsTest, ShakeOfSixtyFramesEndsInTheSixtyFirst) {
    StartScreenShake(5, 60);
    StartScreenShake(9, 90);  // ignored while the first runs
    bool moved = false;
    for (int f = 1; f <= 60; ++f) {
        UpdateScreenShake();
        ASSERT_EQ(ScreenShake.active, 1) << f;
        EXPECT_LE(std::abs(ScreenShake.offsetX), 5);
        EXPECT_LE(std::abs(ScreenShake.offsetY), 5);
        moved = moved || ScreenShake.offsetX != 0 || ScreenShake.offsetY != 0;
    }
    EXPECT_TRUE(moved);
    UpdateScreenShake();
    EXPECT_EQ(ScreenShake.active, 0);
    EXPECT_EQ(ScreenShake.offsetX, 0);
    EXPECT_EQ(ScreenShake.offsetY, 0);
}
