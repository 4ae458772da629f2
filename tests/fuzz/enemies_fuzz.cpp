// Any bytes as an enemy placement file: every row read stays in the table, and
// spawning from it around the heroine fills only real enemy slots.
#include <cmath>

#include "enemies/enemy.hpp"
#include "enemies/enemy_placements.hpp"
#include "fuzz/fuzz_input.hpp"
#include "game/reset_all.hpp"
#include "player/player.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteFuzzInput("fuzz.str", data, size);
    ResetAllGameState();
    ResetPlayer();
    ClearEnemyPlacements();
    LoadEnemyPlacementsFile(path.c_str());
    // Stand the heroine next to every placement in turn, so each one spawns.
    for (const EnemyPlacement& placement : EnemyPlacements) {
        if (placement.slot < 0 || !std::isfinite(placement.x) || !std::isfinite(placement.y)) continue;
        Player.x = placement.x + 600;
        Player.y = placement.y;
        UpdatePlayerShapes();
        SpawnEnemies();
        UpdateEnemies();
        RefreshEnemyBoxes();
        KillSpentEnemies();
    }
    return 0;
}
