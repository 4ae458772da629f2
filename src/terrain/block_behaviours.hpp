// Block behaviours: the per-frame movement of grid cells (movers, launchers,
// crumbling platforms), by an index stored in each cell.
#pragma once

#include <array>

#include "terrain/block_map.hpp"

constexpr int kBlockBehaviourCount = 37;
constexpr int kDamagingBehaviour = 34;  // marks the damaging block 'M'

using BlockBehaviour = void (*)(BlockCell& cell);
extern const std::array<BlockBehaviour, kBlockBehaviourCount> BlockBehaviours;

// Runs every active cell of rows 0..MapLastRow-1 and moves it by its velocity.
void UpdateBlocks();
// How a cell of this behaviour moves, as its picture shows it: the movers, the crumbling
// platform and the up-left launcher have the plain platform's picture number, and the
// platform picture holds a cell for each of these.
enum class BlockMotion { Stays, Moves, Lifts, Crumbles, LaunchesUpLeft };
BlockMotion MotionOf(int32_t behaviour);
// True when the heroine's feet box overlaps the cell's box.
bool TouchedByHeroine(const BlockCell& cell);
