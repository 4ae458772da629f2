// A play area for enemy and ice-block tests: all game state reset, the
// default buttons, the heroine placed, an optional small map, and helpers to
// put enemies, spray particles and button holds in place.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "test_dir.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "game/reset_all.hpp"
#include "effects/effects.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_placements.hpp"
#include "platform/kit.hpp"
#include "player/player.hpp"
#include "terrain/block_map.hpp"

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        dir_ = TestDir();
        PutHeroine(5000, 5000);
    }
    // Every table cleared, the heroine as at a new game, default buttons.
    static void ResetAll() {
        ResetAllGameState();
        ResetPlayer();
        SetDefaultPadButtons();
        kit::SeedRandom(1);
    }

    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Loads a block map given line by line (the last line has no line feed).
    void LoadMap(const std::vector<std::string>& lines) {
        std::string bytes;
        for (size_t i = 0; i < lines.size(); ++i) bytes += lines[i] + (i + 1 < lines.size() ? "\n" : "");
        ASSERT_EQ(LoadBlockMapFile(WriteFile("map.map", bytes).c_str()), 0);
    }

    static void PutHeroine(double x, double y) {
        Player.x = x;
        Player.y = y;
        UpdatePlayerShapes();
    }

    // A live enemy in slot, as the spawner makes it.
    static Enemy& AddEnemy(int32_t slot, double x, double y, int32_t moveType, int32_t kind,
                           int32_t hitPoints = 0, double width = 64, double height = 64) {
        EnemyPlacement p{};
        p.x = x;
        p.y = y;
        p.width = width;
        p.height = height;
        p.moveType = moveType;
        p.kind = kind;
        p.hitPoints = hitPoints;
        p.imageSet = 0;
        p.slot = slot;
        SpawnEnemyFromPlacement(slot, p);
        return Enemies[slot];
    }

    // A freeze spray particle in effect slot i with a 10 x 10 box at (x, y).
    static Effect& PutSprayParticle(int i, double x, double y, int mirror = 1) {
        Effect& e = Effects[i];
        e = Effect{};
        e.active = 1;
        e.kind = EffectSprayParticle;
        e.mirror = mirror;
        e.x = x;
        e.y = y;
        e.boxSize = {10, 10};
        e.box = {x - 5, y - 5, x + 5, y + 5};
        return e;
    }
    static int CountEffects(int kind) {
        int n = 0;
        for (const Effect& e : Effects) n += e.active == 1 && e.kind == kind;
        return n;
    }

    static void Hold(PadAction action, bool held = true) { PadHold[PadButtonConfig[action]] = held ? 5 : 0; }

    std::filesystem::path dir_;
};
