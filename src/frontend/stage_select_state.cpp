/*
 * Defines the stage-select flag, which starts and resets to 0, the story game.
 */
#include "frontend/stage_select_state.hpp"

int32_t StageSelectPlay = 0;

void ResetStageSelectState() { StageSelectPlay = 0; }
