// Enemies some bosses call into their arena.
#pragma once

#include <cstdint>

// A fluff-ball at (x, y) in the lowest free enemy slot (none when the table
// is full): a small walker the spray freezes into a small ice block.
void AddFluffBall(double x, double y);

// A fairy in enemy slot `slot` at (x, y), when that slot is free: it sways
// sideways and freezes into a large ice block.
void PlaceFairy(int32_t slot, double x, double y);
