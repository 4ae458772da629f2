// Enemy shot groups (their table is in world/enemy_shot_groups.hpp): a
// firing enemy starts a group bound to its slot that fires on its pattern's
// frames and moves its shots.
#pragma once

#include <cstdint>

#include "world/enemy_shot_groups.hpp"

// Starts a group firing for an enemy; ignored when all 512 are busy.
void StartEnemyShotGroup(int32_t enemySlot, int32_t patternKind);
// Lowest free shot of a group, or -1.
int32_t FindFreeEnemyShot(int32_t group);
// Removes a live shot (keeps the group's counts).
void RemoveEnemyShot(EnemyShotGroup& group, int32_t shot);
// Once per frame in main areas: patterns, motion, spray hits.
void UpdateEnemyShotGroups();
// Draws every live shot of every busy group.
void DrawEnemyShots();

// Clears every group to zeros (stage starts, restarts, tests).
void ClearEnemyShotGroups();
