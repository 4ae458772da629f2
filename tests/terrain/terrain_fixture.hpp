// Helpers for the terrain tests: maps written to temporary files, a clean
// game state per test, and the heroine's feet placed on a box.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "test_dir.hpp"
#include "audio/sound_request.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "game/reset_all.hpp"
#include "player/player.hpp"
#include "terrain/block_map.hpp"
#include "terrain/terrain_state.hpp"

inline std::string TempMapPath(const std::string& name) {
    return (TestDir() / name).string();
}

inline std::string WriteMapFile(const std::string& name, const std::string& bytes) {
    const std::string path = TempMapPath(name);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// Writes the bytes to a file and loads it as the current map.
inline int32_t LoadMapText(const std::string& bytes) {
    return LoadBlockMapFile(WriteMapFile("map.map", bytes).c_str());
}

inline BlockCell& CellAt(int row, int column) { return BlockMap.cells[row][column]; }

// The heroine's feet box, 10 x 20 around the given centre (far away by default).
inline void PlaceFeet(double cx, double cy) {
    Player.feetBox = PlayerBox{cx - 5, cy - 10, cx + 5, cy + 10, 10, 20};
}
inline void FeetAway() { PlaceFeet(-10000, -10000); }

inline void HoldAction(PadAction action, int32_t frames) {
    PadHold[PadButtonConfig[action]] = frames;
}

class TerrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllGameState();
        ResetPlayerState();
        SetDefaultPadButtons();
        SoundRequest = {};
        FeetAway();
    }
};
