// The stage-3 boss's programs and her mirrors (companion records 0 and 1),
// for the driver and its tests.
#pragma once

#include <cstdint>

// BossProgram.spare of the stage-3 boss: the program she runs.
enum Stage3Program : int32_t {
    Stage3ProgramA = 0,  // 5 hit points: one dash, a leap, lobbed shots (360 frames)
    Stage3ProgramB = 1,  // 3 or 4: two dashes (390 frames)
    Stage3ProgramC = 2,  // 2 or fewer: the zigzag (390 frames)
};

// The program a start chooses with this many hit points left.
int32_t ChooseStage3Program(int32_t hitPoints);
// Sends every kickable block that touches a mirror back at 10 px a frame.
void ReflectIceOnMirrors();
