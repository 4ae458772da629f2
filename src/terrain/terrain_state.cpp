/*
 * Zeroes the grid, carts and balloons together and feeds the same three tables to the state hash,
 * in a fixed order.
 */
#include "terrain/terrain_state.hpp"

#include "core/game_state.hpp"
#include "core/state_hash.hpp"
#include "terrain/block_map.hpp"
#include "terrain/carts_balloons.hpp"

// BlockCell has no padding bytes, so whole records can be hashed.
static_assert(sizeof(BlockCell) == 328);

void ResetTerrainState() {
    ClearBlockMap();
    ClearCartsAndBalloons();
}

void HashTerrainState(StateHasher& hasher) {
    // MapLastRow is an index, so 5 gives 6 rows; a negative value gives none, and large values are
    // capped at kMapRows.
    const int32_t rows = MapLastRow < 0 ? 0 : (MapLastRow < kMapRows ? MapLastRow + 1 : kMapRows);
    hasher.AddBytes(BlockMap.cells.data(), sizeof BlockMap.cells[0] * rows);
    hasher.Add(Carts);
    hasher.Add(Balloons);
}
