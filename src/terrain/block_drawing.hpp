// Draw passes of the terrain.
#pragma once

void DrawBlocks();
void DrawWater();
void DrawIceBlocks();
void DrawCarts();
void DrawBalloons();
