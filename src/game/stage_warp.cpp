#include "game/stage_warp.hpp"

#include "audio/music.hpp"
#include "core/game_state.hpp"
#include "frontend/stage_select_state.hpp"

// A menu that writes the next scene is followed by the frame tail's music step in the
// same frame; the warp does the same, so the stage or boss piece is loaded as in play.
void WarpToStage(int stage, int area) {
    StageIndex = stage - 1;
    StageSelectPlay = 0;
    if (area == 0) {
        MusicState = MusicFree;
        SceneId = SceneStageStart;
    } else {
        MusicState = MusicAwaitBoss;
        SceneId = SceneBossStart;
    }
    UpdateMusic();
}
