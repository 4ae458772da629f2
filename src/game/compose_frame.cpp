/*
 * Paints a play frame in a fixed order, where each later call covers what the earlier ones left on
 * the screen. The effects are split into layers so that they can fall between the other drawings.
 * The background scroll is worked out afresh from SceneFrame, so it moves only when that counter
 * does.
 */
#include "game/compose_frame.hpp"

#include "game/frame_probe.hpp"
#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "core/game_state.hpp"
#include "game/stage_flow.hpp"
#include "effects/effects.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_shots.hpp"
#include "player/player.hpp"
#include "terrain/block_drawing.hpp"

// The remainder of a negative number is zero or negative in C++, so the first copy slides off to
// the left while the second fills the gap. With a width of 1100 and SceneFrame 1105 they stand at
// -5 and 1095.
void BackgroundPositions(int* first, int* second) {
    if (BackgroundWidth <= 0) {
        *first = 0;
        *second = 0;
        return;
    }
    *first = (-SceneFrame) % BackgroundWidth;
    *second = BackgroundWidth - (SceneFrame % BackgroundWidth);
}

namespace {

void DrawBackground() {
    if (BackgroundWidth <= 0 || BackgroundIndex < 0 || BackgroundIndex >= kStageBackgroundSlots) {
        return;
    }
    int first = 0, second = 0;
    BackgroundPositions(&first, &second);
    const kit::ImageHandle picture = StageBackgrounds[BackgroundIndex];
    kit::DrawImage(first, 0, picture, false);
    kit::DrawImage(second, 0, picture, false);
}

void DrawScreenFrame() {
    if (AreaIndex == 0 || AreaIndex == 1) {
        kit::DrawImage(0, 0, PlayerImages.screenFrames[AreaIndex], true);
    }
}

}  // namespace

void ComposeFrame() {
    const DrawPhase timed;  // the simulator times the drawing apart from the update
    DrawBackground();
    DrawBlocks();
    DrawCarts();
    DrawBalloons();
    DrawBoss();
    DrawBossBullets();
    DrawBossCompanions();
    DrawEffectsBehindPlayer();
    DrawPlayer();
    DrawEffectsOverPlayer();
    DrawEnemies();
    DrawEffectsOverEnemies();
    DrawEnemyShots();
    DrawEffectsOverShots();
    DrawIceBlocks();
    DrawEffectsOverIceBlocks();
    DrawScreenFrame();
    DrawEffectsOverHudFrame();
    if (AreaIndex == 1) {
        DrawBossHud();
    } else {
        DrawPlayerHud();
    }
    // Drawn after the HUD, so water and front effects can cover it.
    DrawWater();
    DrawEffectsFront();
}
