/*
 * Resets the program by calling the subsystems' own reset functions one after another, so state
 * that none of them covers survives from one run into the next.
 */
#include "game/reset_all.hpp"

#include "audio/audio_state.hpp"
#include "bosses/boss.hpp"
#include "core/frame_pacer.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "core/run_stats.hpp"
#include "effects/effects.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_placements.hpp"
#include "frontend/frontend_state.hpp"
#include "game/stage_flow.hpp"
#include "player/player.hpp"
#include "player/spray.hpp"
#include "story/talk.hpp"
#include "terrain/ice_blocks.hpp"
#include "terrain/terrain_state.hpp"

// Each subsystem adds one line here: the call of its ResetXxxState().
void ResetAllGameState() {
    ResetSceneState();
    ResetInputState();
    ResetFramePacer();
    ResetRunStats();
    ResetFrontendState();
    ResetAudioState();
    ResetPlayerState();
    // Frees a stage picture only while its slot still holds the recorded handle, so it must run
    // before anything that overwrites those slots.
    ResetStageFlowState();
    ClearEnemyPlacements();
    ResetEnemiesState();
    ResetIceState();
    ResetEffectsState();
    ResetSprayState();
    ResetTerrainState();
    ResetStoryState();
    ResetBossState();
}
