/*
 * Keeps the enemy table: fills slots from placements, runs each enemy's step for its state every
 * frame, and empties slots that are too far from the heroine. A step sets velocity, the terrain
 * may correct it for enemies that do not fly, and only then is the position moved and the timers
 * raised. Hit boxes and probe circles do not follow that move by themselves. They stay at the
 * earlier position until RefreshEnemyBoxes runs, so hit tests that need the new position must come
 * after it.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/run_stats.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_shots.hpp"
#include "enemies/enemy_steps.hpp"
#include "platform/kit.hpp"
#include "terrain/collision.hpp"
#include "world/player_record.hpp"

namespace {

// All bytes zero, padding included, so that the state hash sees only fields.
void ClearEnemy(Enemy& e) { std::memset(static_cast<void*>(&e), 0, sizeof e); }

constexpr double kFootRadius = 15.0;
constexpr double kBodyRadius = 20.0;
constexpr int32_t kTerrainWindow = 300;
constexpr double kGravity = 0.5;
constexpr double kFallSpeedLimit = 12.0;

// The hit box and the probe circles around the centre; radii are kept.
void PlaceShapes(Enemy& e) {
    const double halfW = e.width / 2;
    const double halfH = e.height / 2;
    e.boxLeft = e.x - halfW;
    e.boxTop = e.y - halfH;
    e.boxRight = e.x + halfW;
    e.boxBottom = e.y + halfH;
    e.footLeft.x = e.x - halfW;
    // The foot centres sit one foot radius above the bottom of the box, so the circles just reach
    // it: with y 100 and height 60 the centre is at 115 and the lowest point at 130. The 15 must
    // stay equal to kFootRadius.
    e.footLeft.y = e.y + halfH - 15;
    e.footRight.x = e.x + halfW;
    e.footRight.y = e.y + halfH - 15;
    e.bodyCircle.x = e.centreCircle.x = e.x;
    e.bodyCircle.y = e.centreCircle.y = e.y;
}

double DistanceToHeroine(const Enemy& e) {
    const double dx = Player.x - e.x;
    const double dy = Player.y - e.y;
    return std::sqrt(dx * dx + dy * dy);
}

void RunStateStep(int32_t slot) {
    Enemy& e = Enemies[slot];
    switch (e.state) {
        case EnemyState::Active:
            // A moveType outside the table runs no movement, and the enemy keeps the velocity it
            // has.
            if (e.moveType >= 0 && e.moveType < kMoveTypeCount) EnemyMovements[e.moveType](slot);
            break;
        case EnemyState::Held:
            if (e.holdKind == HoldKind::InIce) {
                RunIceHold(e);
            } else if (e.holdKind == 1 || e.holdKind == 2) {
                RunStunHold(e);
            }
            break;
        case EnemyState::Dying:
            RunDyingStep(e);
            break;
        case EnemyState::Recovering:
            // Recovering enemies move as Active ones do, but CheckEnemyHits and the ice contacts
            // pass them over, which gives them a spell without new hits.
            if (e.stateTimer > 60) {
                e.state = EnemyState::Active;
                // UpdateEnemies raises this to 1 after the step, and 1 is the value on which
                // Walker sets its speed again.
                e.stateTimer = 0;
            }
            if (e.moveType >= 0 && e.moveType < kMoveTypeCount) EnemyMovements[e.moveType](slot);
            break;
        default:
            break;
    }
}

// Lands on floors, bumps ceilings, falls otherwise (walking enemies only).
void RespondToTerrain(Enemy& e) {
    const ProbeCircle feet[2] = {e.footLeft, e.footRight};
    const BlockEdge* floor = nullptr;
    const BlockEdge* ceiling = nullptr;
    const int32_t touched = CollideCirclesWithMap(feet, &e.bodyCircle, 1, &floor, nullptr, &ceiling,
                                                  kTerrainWindow, kTerrainWindow, e.centreCircle,
                                                  e.x, e.y);
    if (touched == 1 && ceiling != nullptr) e.vy = 0;
    if (touched == 1 && floor != nullptr) {
        // Only a falling enemy lands. Without this test a jump would be pulled back to the floor
        // while the feet still touch it.
        if (e.vy > 0) {
            e.vy = 0;
            e.jumping = 0;
            // Height of the floor line under the enemy's centre, less half its height: on a level
            // floor at 400, an enemy 60 high is put at y 370.
            e.y = kit::Tan(floor->angle) * (e.x - floor->x1) + floor->y1 - e.height / 2;
        }
        if (e.jumping > 0) e.vy = e.jumpSpeed;
        // No gravity while a floor is touched, so a standing enemy keeps vy at 0 and does not
        // sink.
        return;
    }
    e.vy = std::min(e.vy + kGravity, kFallSpeedLimit);
}

}  // namespace

int32_t FindFreeEnemySlot() {
    for (int32_t i = 0; i < kEnemySlots; ++i) {
        if (Enemies[i].state == EnemyState::Free) return i;
    }
    return -1;
}

void SpawnEnemyFromPlacement(int32_t slot, const EnemyPlacement& placement) {
    // FindFreeEnemySlot gives -1 for a full table: nothing is added then.
    if (slot < 0 || slot >= kEnemySlots) return;
    Enemy& e = Enemies[slot];
    // Wipes whatever the slot's last enemy left, and starts moveCounter and stateTimer at 0.
    ClearEnemy(e);
    e.state = EnemyState::Active;
    e.x = placement.x;
    e.y = placement.y;
    e.width = placement.width;
    e.height = placement.height;
    e.moveType = placement.moveType;
    e.hitPoints = placement.hitPoints;
    e.imageSet = placement.imageSet;
    e.kind = placement.kind;
    // The radii are set only here; PlaceShapes moves the circles but leaves their size alone.
    e.footLeft.radius = e.footRight.radius = kFootRadius;
    e.bodyCircle.radius = e.centreCircle.radius = kBodyRadius;
    PlaceShapes(e);
    ++Stats.enemies_spawned;
}

void UpdateEnemies() {
    for (int32_t slot = 0; slot < kEnemySlots; ++slot) {
        Enemy& e = Enemies[slot];
        // Relies on the numeric order of the states: Dying must be the lowest one that still gets
        // steps.
        if (e.state < EnemyState::Dying) continue;
        // This is also how a dying enemy leaves the table, once its fall has taken it far enough
        // away.
        if (DistanceToHeroine(e) >= kEnemyRemoveDistance) {
            ClearEnemy(e);
            continue;
        }
        RunStateStep(slot);
        // The terrain query changes nothing, so flying enemies skip it.
        if (e.flying == 0) RespondToTerrain(e);
        e.x += e.vx;
        e.y += e.vy;
        // Stands still while the enemy is held, so its movement pattern goes on from where it
        // stopped.
        if (e.state == EnemyState::Active || e.state == EnemyState::Recovering) ++e.moveCounter;
        ++e.stateTimer;
    }
}

void RefreshEnemyBoxes() {
    for (Enemy& e : Enemies) {
        if (e.state > 0) PlaceShapes(e);
    }
}

void ClearEnemies() { std::memset(static_cast<void*>(Enemies.data()), 0, sizeof(Enemies)); }

void ResetEnemiesState() {
    ClearEnemies();
    // Groups know their owner only by slot number, so one left running would pass to the next
    // enemy put in that slot.
    ClearEnemyShotGroups();
}
