#include "audio/sound_effects.hpp"
#include "core/fonts.hpp"
#include "core/game_state.hpp"
#include "game/scene_dispatch.hpp"
#include "game/stage_flow.hpp"
#include "player/player.hpp"
#include "effects/effects.hpp"
#include "enemies/enemy.hpp"
#include "story/talk.hpp"
#include "frontend/frontend_state.hpp"
#include "terrain/terrain_images.hpp"

// Everything the game keeps for the whole run is loaded here, in the first
// frame, in this order. Each subsystem puts its loader at its numbered step.
void BootGame() {
    // 1. Fonts and colours.
    CreateFontsAndColours();
    // 2. The stage-1 assets with the stage-1 asset loader (which also runs the
    //    stage-1 LoadBossImages).
    StageAssetLoaders[0]();
    // 3. The conversation portraits and backgrounds.
    LoadTalkImages();
    // 4. The front-end pictures: opening, endings, game over, clear time.
    LoadFrontPictures();
    // 5. "dat/img/stage1/ice.dat" and "dat/img/eff/ib.dat" into IceImages 0 and 1,
    //    and the four water pictures.
    LoadTerrainImages();
    // 6. LoadPlayerImages, LoadEnemyImages, LoadEffectImages, in this order.
    LoadPlayerImages();
    LoadEnemyImages();
    LoadEffectImages();
    // 7. The options images, then the title images.
    LoadOptionAndTitleImages();
    // 8. The default pad buttons, then the configuration file read over them.
    LoadSettings();
    // 9. The sound effects.
    LoadSoundEffects();
    // 10. The ranking images and the rank list.
    LoadRanking();
    // 11. The stage-select images and the unlock list.
    LoadStageSelect();
    // 12.
    SceneId = SceneResetGame;
}
