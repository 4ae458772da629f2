// The enemy placement file of an area and the spawner that turns placements
// into live enemies when the heroine is at the right distance.
#pragma once

#include <array>
#include <cstdint>

#include "enemies/enemy.hpp"

constexpr int kPlacementSlots = 512;
constexpr double kSpawnNear = 500.0;   // placements nearer than this do not spawn
constexpr double kSpawnFar = 1200.0;   // nor those this far or farther

extern std::array<EnemyPlacement, kPlacementSlots> EnemyPlacements;

// Sets every entry to the empty marker.
void ClearEnemyPlacements();
// Reads "dat/enemy/e-st<StageIndex>-<AreaIndex>.str" into the table (which
// the caller has set to the empty marker). A missing file logs
// "enemy read error\n" and leaves the table empty.
void LoadEnemyPlacements();
// Same, from an explicit path (tests and tools).
void LoadEnemyPlacementsFile(const char* path);
// Whether an entry's position and size are all numbers (a row cut short is not).
bool PlacementComplete(const EnemyPlacement& placement);
// Once per frame in a main area: spawns the complete placements 500..1200 px
// from the heroine whose slot is free.
void SpawnEnemies();
