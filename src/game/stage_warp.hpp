// Starting a stage area directly (--stage N --area A, in the game and the
// simulator): the area starts as a story game reaches it. Both programs warp
// once, after the first frame that ends in the opening (the new-game reset has
// run by then).
#pragma once

// stage 1..6; area 0 the main area, 1 the boss area.
void WarpToStage(int stage, int area);
