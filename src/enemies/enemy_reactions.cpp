// How enemies react to the freeze spray and to ice blocks, how they are held
// and released, and how they die.
#include <algorithm>

#include "audio/sound_request.hpp"
#include "effects/effects.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_steps.hpp"
#include "enemies/spray_particles.hpp"
#include "platform/kit.hpp"
#include "player/spray.hpp"
#include "terrain/ice_blocks.hpp"
#include "world/boss_bullet_groups.hpp"
#include "world/player_record.hpp"

namespace {

// The timer starts at 0 and UpdateEnemies adds one after each step, so steps with stateTimer 0 to
// 59 hold the enemy, 60 in all, and the step that finds 60 releases it.
constexpr int32_t kStunFrames = 59;        // released when stateTimer passes this
constexpr int kSparkSound = 12;
constexpr int kDeathSound = 11;
constexpr double kDyingHopSpeed = -5.0;
constexpr double kDyingGravity = 0.2;
constexpr double kDyingFallLimit = 12.0;

// Reads the list GatherSprayParticles last built, so CheckEnemyHits has to gather before any test
// that comes through here.
int32_t FirstSprayParticleOn(const Enemy& e) {
    return FirstSprayParticleOverlapping(e.boxLeft, e.boxTop, e.boxRight, e.boxBottom);
}

// The spray bounces off armour: the particle is lost in a fan of sparks.
void DeflectSpray(const Enemy& e) {
    const int32_t particle = FirstSprayParticleOn(e);
    if (particle < 0) return;
    const Effect& p = Effects[particle];
    // p refers to the pool slot itself, so the values the sparks need are read out before the
    // particle is ended and new effects are spawned.
    const int mirror = p.mirror;
    const double x = p.x;
    const double y = p.y;
    EndEffect(particle);
    SpawnNoDamageSparks(mirror, x, y);
    RequestSound(kSparkSound);
}

// Every kickable small block on the armour dents it and stuns the wearer.
void TakeKickedBlocks(Enemy& e) {
    for (int32_t i = 0; i < IceBlocksEnd; ++i) {
        const BlockCell& block = IceBlocks[i];
        if (block.active != 1 || block.iceMode != IceMode::Kickable) continue;
        if (!OverlapsEnemy(e, block.left, block.top, block.right, block.bottom)) continue;
        // The loop goes on after a hit, so two blocks on the armour in one pass cost twice
        // kArmourHitDamage.
        StunEnemy(e, kArmourHitDamage);
    }
}

}  // namespace

void FreezeEnemy(int32_t slot, bool countChain) {
    Enemy& e = Enemies[slot];
    e.state = EnemyState::Held;
    e.holdKind = HoldKind::InIce;
    e.stateTimer = 0;
    // RunIceHold looks the block up by this index on later steps; an index outside the block table
    // counts there as no block and releases the enemy.
    e.iceIndex = e.kind == ReactionKind::LargeIce ? MakeLargeIce(e.x, e.y) : MakeSmallIce(slot, e.x, e.y);
    if (countChain) CountFreeze(e.x, e.y);
}

void StunEnemy(Enemy& e, int32_t damage) {
    // Only takes the points off; KillSpentEnemies is what turns a total below zero into Dying.
    e.hitPoints -= damage;
    e.holdKind = HoldKind::Stunned;
    e.state = EnemyState::Held;
    e.stateTimer = 0;
}

void CheckEnemyHits() {
    GatherSprayParticles();
    for (int32_t slot = 0; slot < kEnemySlots; ++slot) {
        Enemy& e = Enemies[slot];
        // Tested once per slot, before the switch, so a freeze in the SmallIce case does not stop
        // the bullet test after it. Held and recovering enemies are passed over.
        if (e.state != EnemyState::Active) continue;
        switch (e.kind) {
            case ReactionKind::LargeIce:
                if (FirstSprayParticleOn(e) >= 0) FreezeEnemy(slot, true);
                break;
            case ReactionKind::SmallIce:
                if (FirstSprayParticleOn(e) >= 0) FreezeEnemy(slot, true);
                // Frozen or not, each ice-breaking boss bullet on it hits once.
                ForEachIceBreakingBulletOn(e.boxLeft, e.boxTop, e.boxRight, e.boxBottom,
                                           [&e](const BossBullet&) { StunEnemy(e, kIceBreakingBulletDamage); });
                break;
            case ReactionKind::Armoured:
                DeflectSpray(e);
                TakeKickedBlocks(e);
                break;
            default:
                break;
        }
    }
}

void RunIceHold(Enemy& e) {
    e.vy = 0;
    const bool held = e.iceIndex >= 0 && e.iceIndex < kIceBlockSlots && IceBlocks[e.iceIndex].active != 0;
    if (held) {
        e.x = IceBlocks[e.iceIndex].x;
        e.y = IceBlocks[e.iceIndex].y;
    } else {
        e.state = EnemyState::Recovering;
        e.stateTimer = 0;
    }
}

void RunStunHold(Enemy& e) {
    e.vy = 0;
    if (e.stateTimer > kStunFrames) {
        e.state = EnemyState::Recovering;
        e.stateTimer = 0;
    } else {
        e.vx = 0;
        e.vy = 0;
    }
}

void RunDyingStep(Enemy& e) {
    // Makes UpdateEnemies skip RespondToTerrain, so floors do not stop the fall and the gravity
    // below is the only one applied.
    e.flying = 1;
    // KillSpentEnemies leaves stateTimer as it is, so the hop comes only if the enemy enters Dying
    // with the timer at 0 or 1.
    if (e.stateTimer == 1) {
        e.vy = kDyingHopSpeed;
        e.vx = 0;
        RequestSound(kDeathSound);
        // Spreads the draw over one full turn either way: 0 gives -6.28318526 and 5000 gives 0.
        e.angle = kit::RandomInt(10000) * 12.56637052 / 10000 - 6.28318526;
    } else {
        e.vy = std::min(e.vy + kDyingGravity, kDyingFallLimit);
    }
}

void KillSpentEnemies() {
    for (Enemy& e : Enemies) {
        const bool alive = e.state == EnemyState::Active || e.state == EnemyState::Held ||
                           e.state == EnemyState::Recovering;
        // Zero hit points still count as alive: an enemy at 0 dies from the next point of damage.
        if (alive && e.hitPoints < 0) e.state = EnemyState::Dying;
    }
}
