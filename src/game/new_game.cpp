#include "audio/music.hpp"
#include "core/game_state.hpp"
#include "frontend/stage_select_state.hpp"
#include "frontend/title_menu.hpp"
#include "game/scene_dispatch.hpp"
#include "player/player.hpp"

namespace {
constexpr int32_t kStageSelectItem = 2;
}  // namespace

// A new game, at start-up and after every game over, ending or return to the
// title. A stage played alone from the stage select comes back to the title
// menu, faded in from black with the cursor on the stage select; every other
// way back goes through the opening picture.
void ResetNewGame() {
    ClearStageState();
    ResetPlayer();
    // The ice-block lookups answer -1 when they find nothing: there is no empty record to clear.
    SetMusicLoopPoints();
    MusicState = MusicIdle;
    StageIndex = 0;
    if (StageSelectPlay == 1) {
        StageSelectPlay = 0;
        TitleCursor = kStageSelectItem;
        Brightness = 0;
        SceneId = SceneTitle;
    } else {
        SceneId = SceneOpening;
    }
}
