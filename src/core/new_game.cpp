#include "audio/music.hpp"
#include "core/game_state.hpp"
#include "core/scene_dispatch.hpp"
#include "player/player.hpp"

// A new game, at start-up and after every game over, ending or return to the title.
void ResetNewGame() {
    ClearStageState();
    ResetPlayer();
    // PENDING(terrain): clear the empty ice-block record to zeros.
    SetMusicLoopPoints();
    MusicState = MusicIdle;
    StageIndex = 0;
    SceneId = SceneOpening;
}
