// Reset and hashing of the terrain tables.
#pragma once

class StateHasher;

// Clears the grid, carts and balloons to zeros.
void ResetTerrainState();
// Adds the used rows of the grid, the carts and the balloons to a state hash.
void HashTerrainState(StateHasher& hasher);
