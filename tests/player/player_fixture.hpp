// Shared set-up of the heroine tests: a clean game state, a small map written
// by the test, and the pad held as a test wants it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_dir.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "game/reset_all.hpp"
#include "player/player.hpp"
#include "terrain/block_map.hpp"

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllGameState();
        SetDefaultPadButtons();
        ResetPlayer();
        SceneId = SceneStagePlay;
        TimeLimit = TimeLeft = 150;
    }

    // Writes the rows as a map file (no line end after the last row) and loads it.
    void LoadMap(const std::string& name, std::initializer_list<const char*> rows) {
        const std::filesystem::path path = TestDir() / (name + ".map");
        {
            std::ofstream out(path, std::ios::binary);
            bool first = true;
            for (const char* row : rows) {
                if (!first) out << '\n';
                out << row;
                first = false;
            }
        }
        ASSERT_EQ(LoadBlockMapFile(path.string().c_str()), 0);
    }

    // Puts her at (x, y) with her shapes there, at rest.
    static void PutAt(double x, double y) {
        Player.x = x;
        Player.y = y;
        Player.vx = Player.vy = 0;
        UpdatePlayerShapes();
    }

    // Puts her on a floor whose surface is at surfaceY, standing.
    static void StandOn(double x, double surfaceY) {
        PutAt(x, surfaceY - 40);
        Player.onGround = 1;
        Player.airborne = 0;
    }

    // Sets the hold counter of an action's pad bit.
    static void SetHold(PadAction action, int32_t frames) {
        PadHold[PadButtonConfig[action]] = frames;
    }
    // Advances the holds as the frame loop does: held keys count up.
    static void Hold(PadAction action) {
        int32_t& h = PadHold[PadButtonConfig[action]];
        h = h + 1;
    }
    static void Release(PadAction action) { SetHold(action, 0); }
};
