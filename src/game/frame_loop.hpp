// Program start-up and the frame loop, shared by the game and the simulator.
#pragma once

// Asks the full-screen question, opens the 800 x 600 screen and sets the colour
// key. Returns 0, or -1 when the platform cannot start (the program then ends with -1).
int StartProgram();

// One frame: messages, clear, input, scene dispatch, pacing, present.
// Returns false when the loop should end (window closed or a platform failure).
bool RunOneFrame();
