/*
 * Feeds the scene variables, the shared records and then each subsystem's state into one hasher,
 * and takes its value at the end. Two results are comparable only when both runs add the same
 * fields in the same order. State that is not added here can differ between runs without changing
 * the hash.
 */
#include "game/game_hash.hpp"

#include "audio/audio_state.hpp"
#include "bosses/boss.hpp"
#include "core/frame_pacer.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "core/run_stats.hpp"
#include "core/state_hash.hpp"
#include "effects/effects.hpp"
#include "enemies/enemy.hpp"
#include "frontend/frontend_state.hpp"
#include "player/player.hpp"
#include "player/spray.hpp"
#include "story/talk.hpp"
#include "terrain/ice_blocks.hpp"
#include "terrain/terrain_state.hpp"

namespace {
void HashSceneState(StateHasher& hasher) {
    // A braced list in a range-for needs entries of one type, so a field of another type needs its
    // own Add call or list.
    for (int32_t value : {SceneId, FadeFrame, Brightness, MapWidthPx, MapHeightPx, BackgroundWidth,
                          BackgroundHeight, StageIndex, AreaIndex, SceneFrame, ElapsedSeconds,
                          MapColumns, MapLastRow, TimeLeft, TimeLimit, ClockFrames, BackgroundIndex}) {
        hasher.Add(value);
    }
    for (const Vec2& point : {Camera, PlayerStart, GoalPosition, IntroPanStep, IntroCameraStart}) {
        hasher.Add(point);
    }
}
}  // namespace

std::uint64_t HashGameState() {
    StateHasher hasher;
    HashSceneState(hasher);
    hasher.Add(KeyHold);
    hasher.Add(PadHold);
    hasher.Add(PadButtonConfig);
    hasher.Add(Pacer);
    hasher.Add(Stats);
    hasher.Add(Player);  // cleared with memset, so its padding bytes stay zero
    HashFrontendState(hasher);
    HashEnemiesState(hasher);
    HashIceState(hasher);
    HashEffectsState(hasher);
    HashSprayState(hasher);
    HashTerrainState(hasher);
    HashAudioState(hasher);
    HashStoryState(hasher);
    HashBossState(hasher);
    return hasher.Value();
}
