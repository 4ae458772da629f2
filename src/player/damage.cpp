// What hurts the heroine, what kills her, and what follows her death.
#include "audio/music.hpp"
#include "audio/sound_request.hpp"
#include "core/fonts.hpp"
#include "core/game_state.hpp"
#include "core/run_stats.hpp"
#include "effects/effects.hpp"
#include "player/player.hpp"
#include "terrain/block_behaviours.hpp"
#include "terrain/block_map.hpp"
#include "world/boss_bullet_groups.hpp"
#include "world/boss_record.hpp"
#include "world/enemy_record.hpp"
#include "world/enemy_shot_groups.hpp"

namespace {

// Takes the heroine from a hit to the scene that follows her death. The damage check lowers her hp
// and marks her hurt, the death check turns low hp, a long fall, spent time or a lost boss fight
// into the dead state, and the dead update runs the burst, the fade and the scene change. They
// share Player.state and Player.stateTimer, and a timer of 0 marks the first frame of a state.
constexpr int32_t kContactDamage = 20;
constexpr int kSoundHurt = 2;
constexpr int kSoundDeath = 3;
constexpr int32_t kFadeStartFrame = 120;
constexpr int32_t kFadeEndFrame = 299;
constexpr int32_t kRestartFrame = 300;

// Leaving Normal is what makes the later checks of the same frame skip. The hp isn't clamped and
// may go below zero.
void Hit(int32_t damage) {
    Player.state = PlayerHurt;
    Player.stateTimer = 0;
    Player.hp -= damage;
    RequestSound(kSoundHurt);
}

// Turned toward the attacker at attackerX before being thrown back.
void HitFacing(int32_t damage, double attackerX) {
    // Equal x counts as facing right: at 100 with the attacker at 140 or at 100, facingRight
    // becomes 1.
    Hit(damage);
    Player.facingRight = Player.x <= attackerX ? 1 : 0;
}

// Every damaging block under her feet hurts, even after another did this frame.
void CheckDamagingBlocks() {
    const CellWindow w = WindowAround(Player.x, Player.y, kPlayerWindow, kPlayerWindow);
    const PlayerBox& feet = Player.feetBox;
    for (int32_t r = w.firstRow; r < w.endRow; ++r) {
        for (int32_t c = w.firstColumn; c < w.endColumn; ++c) {
            const BlockCell& cell = BlockMap.cells[r][c];
            if (cell.active && cell.behaviour == kDamagingBehaviour &&
                BoxesOverlap(cell.left, cell.top, cell.right, cell.bottom, feet.left, feet.top,
                             feet.right, feet.bottom)) {
                // No state test here, so damage adds up: feet on two such blocks cost 40, and 60
                // after an enemy's touch in the same frame.
                Hit(kContactDamage);
            }
        }
    }
}

void Die() {
    Player.state = PlayerDead;
    Player.stateTimer = 0;
}

}  // namespace

void CheckPlayerDamage() {
    // Enemies, their shots and the boss hit her only while she is still
    // Normal, so at most one of them per frame.
    const PlayerBox& body = Player.bodyBox;
    const int32_t enemy = FindEnemyTouchingBox(body.left, body.top, body.right, body.bottom);
    if (enemy >= 0) HitFacing(kContactDamage, Enemies[enemy].x);
    if (Player.state == PlayerNormal) {
        const int32_t group =
            FindShotGroupTouchingBox(body.left, body.top, body.right, body.bottom);
        // She turns toward the enemy that owns the shots, not toward the shot itself, which may
        // have come past her.
        if (group >= 0) HitFacing(kContactDamage, Enemies[EnemyShotGroups[group].ownerEnemy].x);
    }
    if (Player.state == PlayerNormal) {
        const BossBullet* bullet = FindBossBulletTouchingBox(body.left, body.top, body.right, body.bottom);
        if (bullet) HitFacing(bullet->damage, Boss.x);
    }
    if (Player.state == PlayerNormal && BossBodyOverlaps(body.left, body.top, body.right, body.bottom)) {
        HitFacing(kContactDamage, Boss.x);
    }
    CheckDamagingBlocks();
}

void CheckPlayerDeath() {
    if (Player.state <= PlayerNone) return;
    // Exactly 0 hp is still alive: from 20, one contact leaves 0 and the next, at -20, kills.
    if (Player.hp < 0 || Player.y > MapHeightPx + 200) Die();
    if (TimeLeft <= 0) Die();
    if (Boss.heroineOut && SceneId == SceneBossFight) Die();
}

void UpdateDeadPlayer() {
    if (Player.state != PlayerDead) return;
    const int32_t t = Player.stateTimer;
    if (t == 0) {
        SpawnDeathBurst();
        RequestSound(kSoundDeath);
        Stats.deaths += 1;
        // Only a death in the boss fight costs a life here; one in stage play leaves the count
        // alone.
        if (SceneId == SceneBossFight) {
            Player.lives -= 1;
            if (Player.lives <= 0) Boss.heroineOut = 1;
        }
    }
    // Both ends count, so the fade takes 180 steps, from 120 to 299; the scene changes from 301
    // on.
    if (t >= kFadeStartFrame && t <= kFadeEndFrame) FadeOutStep();
    if (t > kRestartFrame) {
        if (Player.lives > 0) {
            if (SceneId == SceneStagePlay) {
                SceneId = SceneAreaRestart;
                MusicState = MusicAwaitStage;
            } else if (SceneId == SceneBossFight) {
                SceneId = SceneBossStart;
                MusicState = MusicAwaitBoss;
            }
        } else if (SceneId == SceneBossFight) {
            Boss.heroineOut = 1;
            SceneId = SceneGameOver;
        }
    }
}
