// Shared set-up of the effects tests: all game state cleared, a fixed seed,
// the heroine standing still at a known place with the camera at the origin.
#pragma once

#include <gtest/gtest.h>

#include "core/game_state.hpp"
#include "core/reset_all.hpp"
#include "effects/boss_link.hpp"
#include "effects/effect_slots.hpp"
#include "effects/effects.hpp"
#include "player/player.hpp"
#include "platform/kit.hpp"

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllGameState();
        ResetPlayer();
        Player.x = 400;
        Player.y = 300;
        UpdatePlayerShapes();
        Camera = {0, 0};
        kit::SeedRandom(1);
        kit::ClearDebugLog();
    }

    // Number of live effects of kind k.
    static int LiveOfKind(int k) {
        int n = 0;
        for (const Effect& e : Effects) n += (e.active == 1 && e.kind == k);
        return n;
    }

    // Fills every free slot with long-lived snowflakes.
    static void FillPool() {
        while (Effect* e = TakeEffect(EffectSnowflake)) e->life = 100000;
    }
};
