// A boss area without a map for driver tests: all game state reset, the
// stage's boss set up, the heroine put where a test wants her, and helpers to
// run boss frames and land a hit as a kicked ice block does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "game/reset_all.hpp"
#include "platform/kit.hpp"
#include "player/player.hpp"

class DriverFixture : public ::testing::Test {
protected:
    // The boss of stage `stage` (1..6) fighting, the heroine at (x, y).
    static void StartFight(int32_t stage, double x, double y) {
        ResetAllGameState();
        ResetPlayer();
        SetDefaultPadButtons();
        kit::SeedRandom(1);
        StageIndex = stage - 1;
        AreaIndex = 1;
        SceneId = SceneBossFight;
        PutHeroine(x, y);
        ClearBossTables();
        InitBoss();
    }

    static void PutHeroine(double x, double y) {
        Player.x = x;
        Player.y = y;
        Player.state = PlayerNormal;
        UpdatePlayerShapes();
    }

    // One boss step of the play loop: the boss, then its shot groups.
    static void RunFrame() {
        BossFrame();
        RunBossShotGroups();
    }
    static void RunFrames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) RunFrame();
    }
    // Runs until the driver is about to run program frame `frame` (of a
    // running program).
    static void RunToProgramFrame(int32_t frame) {
        for (int32_t guard = 0; guard < 100000; ++guard) {
            if (BossProgram.programActive == 1 && BossProgram.programFrame == frame) return;
            RunFrame();
        }
        FAIL() << "program frame " << frame << " never reached";
    }

    // A kicked block meets the boss now: the driver sees the hit next frame.
    static void LandHit() {
        Boss.state = BossHurt;
        Boss.stateFrame = 0;
        Boss.hurtTimer = 0;
    }

    // Groups of a pattern kind that were started (running or winding down).
    static int32_t GroupsOfKind(int32_t kind) {
        int32_t n = 0;
        for (const BossShotGroup& g : BossShotGroups) n += g.active > 0 && g.kind == kind ? 1 : 0;
        return n;
    }
};
