#include "terrain/terrain_state.hpp"

#include "terrain/block_map.hpp"
#include "terrain/carts_balloons.hpp"

void ResetTerrainState() {
    ClearBlockMap();
    ClearCartsAndBalloons();
}
