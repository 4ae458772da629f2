// Ordinary enemies (their table is in world/enemy_record.hpp): their
// per-frame update, the eleven movement types, the reactions to spray, ice
// blocks and boss bullets, holds, dying and drawing.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit.hpp"
#include "terrain/collision.hpp"
#include "world/enemy_record.hpp"

// Pictures: five sets of four cells, and the enemy shot.
extern std::array<std::array<kit::ImageHandle, kEnemyAnimCells>, kEnemyImageSets> EnemyImages;
extern kit::ImageHandle EnemyShotImage;
// Boot: loads the enemy picture sets and the shot picture.
void LoadEnemyImages();

// How much a kicked ice block wears down an armoured enemy.
constexpr int32_t kArmourHitDamage = 20;
// How much an ice-breaking boss bullet hurts a small-ice enemy.
constexpr int32_t kIceBreakingBulletDamage = 20;

// Lowest Free slot, or -1 when all 128 are in use.
int32_t FindFreeEnemySlot();
// Fills a Free slot as a fresh Active enemy (spawner and bosses); a slot
// out of range (-1 from a full table) adds nothing.
void SpawnEnemyFromPlacement(int32_t slot, const EnemyPlacement& placement);

// The per-frame enemy passes, in this order: CheckEnemyHits, UpdateEnemies,
// RefreshEnemyBoxes, KillSpentEnemies.
void CheckEnemyHits();
void UpdateEnemies();
void RefreshEnemyBoxes();
void KillSpentEnemies();
// Encases an enemy of kind LargeIce (large block) or SmallIce (small block
// that remembers it) in a new ice block: Held in ice; with countChain the
// freeze feeds the heroine's freeze chain.
void FreezeEnemy(int32_t slot, bool countChain);
// Hit points down by damage, then stunned (Held) for 60 frames.
void StunEnemy(Enemy& enemy, int32_t damage);
// Contacts of the ice blocks with breakable ice cells, walls, enemies and
// enemy shots, after UpdateIceBlocks.
void UpdateIceContacts();
// Draws every enemy in slot order (frame composition).
void DrawEnemies();

// Movement types: one operation per moveType, taking the enemy slot.
using EnemyMovement = void (*)(int32_t slot);
extern const std::array<EnemyMovement, kMoveTypeCount> EnemyMovements;

// Clears the enemy table to zeros (area starts, tests).
void ClearEnemies();
// Enemies, placements and shot groups back to their area-start state.
void ResetEnemiesState();
// Adds enemies, placements and busy shot groups to the state hash.
class StateHasher;
void HashEnemiesState(StateHasher& hasher);
