#include "audio/music.hpp"
#include "core/game_state.hpp"
#include "game/scene_dispatch.hpp"
#include "player/player.hpp"

// A new game, at start-up and after every game over, ending or return to the title.
void ResetNewGame() {
    ClearStageState();
    ResetPlayer();
    // The ice-block lookups answer -1 when they find nothing: there is no empty record to clear.
    SetMusicLoopPoints();
    MusicState = MusicIdle;
    StageIndex = 0;
    SceneId = SceneOpening;
}
