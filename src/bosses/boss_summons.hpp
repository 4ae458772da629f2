// Enemies some bosses call into their arena.
#pragma once

#include <cstdint>

// A fluff-ball at (x, y) in the lowest free enemy slot (none when the table
// is full): a small walker the spray freezes into a small ice block.
void AddFluffBall(double x, double y);

// The fluff-balls' call, by the frame of a boss's program: every 300 frames a
// hexagon ring at (x, y) for each x of xs on frame 70, and a fluff-ball at
// each on frame 100.
void CallFluffBalls(int32_t frame, const double (&xs)[2], double y);

// A fairy in enemy slot `slot` at (x, y), when that slot is free: it sways
// sideways and freezes into a large ice block.
void PlaceFairy(int32_t slot, double x, double y);
