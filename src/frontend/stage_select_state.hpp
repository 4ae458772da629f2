// State of the stage select shared with the stage flow.
#pragma once

#include <cstdint>

// 1 while a stage chosen in the stage select is played (no conversations, no boss);
// 0 in a story game.
extern int32_t StageSelectPlay;

void ResetStageSelectState();
