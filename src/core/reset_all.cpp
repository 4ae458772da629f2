#include "core/reset_all.hpp"

#include "core/frame_pacer.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "core/run_stats.hpp"
#include "frontend/stage_select_state.hpp"

// Each subsystem adds one line here: the call of its ResetXxxState().
void ResetAllGameState() {
    ResetSceneState();
    ResetInputState();
    ResetFramePacer();
    ResetRunStats();
    ResetStageSelectState();
}
