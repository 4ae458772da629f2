// Draw passes of the terrain.
#pragma once

#include "terrain/block_map.hpp"

// The part of its picture a grid cell shows, from this left edge, one cell wide: the platform
// picture holds a cell for each way a platform moves (BlockMotion), side by side, since the
// map gives movers, crumbling platforms and the up-left launcher the plain platform's number.
int BlockPictureLeft(const BlockCell& cell);

void DrawBlocks();
void DrawWater();
void DrawIceBlocks();
void DrawCarts();
void DrawBalloons();
