// Any bytes as a block map: the loader and a few frames of the terrain passes
// stay inside the map tables.
#include "core/game_state.hpp"
#include "fuzz/fuzz_input.hpp"
#include "game/reset_all.hpp"
#include "player/player.hpp"
#include "terrain/block_behaviours.hpp"
#include "terrain/block_map.hpp"
#include "terrain/carts_balloons.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteFuzzInput("fuzz.map", data, size);
    ResetAllGameState();
    ResetPlayer();
    FuzzCheck(LoadBlockMapFile(path.c_str()) == 0);
    FuzzCheck(MapColumns >= 0 && MapColumns <= kMapColumnsMax);
    FuzzCheck(MapLastRow >= 0 && MapLastRow < kMapRows);
    Player.x = MapWidthPx / 2.0;
    Player.y = MapHeightPx / 2.0;
    UpdatePlayerShapes();
    for (int frame = 0; frame < 3; ++frame) {
        UpdateBlocks();
        UpdateCarts();
        UpdateBalloons();
    }
    return 0;
}
