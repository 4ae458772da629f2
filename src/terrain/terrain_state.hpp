// Reset of the terrain tables for tests and new games.
#pragma once

// Clears the grid, carts and balloons to zeros.
void ResetTerrainState();
