// The eleven movement types. Each sets the enemy's velocity, facing, flying
// flag and animation cell from its moveCounter; some start shot groups.

#include "core/game_state.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_shots.hpp"
#include "platform/kit.hpp"
#include "terrain/block_map.hpp"
#include "terrain/collision.hpp"
#include "world/player_record.hpp"

namespace {

constexpr double kTwoPi = 6.28318526;
constexpr double kWalkSpeed = 3.0;
constexpr double kJumpSpeed = -14.0;
constexpr int32_t kJumpPeriod = 120;
constexpr int32_t kJumpPhase = 100;

// A sine of amplitude a whose full period takes n frames of moveCounter.
double Wave(const Enemy& e, double a, int32_t n) {
    return a * kit::Sin(static_cast<double>(e.moveCounter % n) * kTwoPi / n);
}

void Animate(Enemy& e) { e.animFrame = (e.moveCounter % 24) / 6; }

void FaceHeroine(Enemy& e) { e.mirrored = Player.x > e.x ? 1 : 0; }

void FaceMotion(Enemy& e) { e.mirrored = e.vx > 0 ? 1 : 0; }

// True when the circle touches an edge of a solid cell near the walker.
bool FootTouchesWall(const Enemy& e, const ProbeCircle& foot) {
    const CellWindow w = WindowAround(e.x, e.y, 500, 400);
    for (int32_t column = w.firstColumn; column < w.endColumn; ++column) {
        for (int32_t row = w.firstRow; row < w.endRow; ++row) {
            const BlockCell& cell = BlockMap.cells[row][column];
            if (cell.solid == 0) continue;
            for (const BlockEdge& edge : cell.edges) {
                if (TouchesEdge(foot, edge)) return true;
            }
        }
    }
    return false;
}

void Walker(int32_t slot) {
    Enemy& e = Enemies[slot];
    if (e.moveCounter == 0 || e.stateTimer == 1) {
        e.vx = -kWalkSpeed;
        e.mirrored = 0;
    }
    // Each foot that touches anything solid turns the walker once.
    for (const ProbeCircle* foot : {&e.footLeft, &e.footRight}) {
        if (FootTouchesWall(e, *foot)) {
            e.vx = -e.vx;
            e.mirrored = static_cast<uint8_t>(1 - e.mirrored);
        }
    }
    e.flying = 0;
    Animate(e);
}

void Floater(Enemy& e, double amplitude) {
    e.flying = 1;
    e.vy = Wave(e, amplitude, 240);
    Animate(e);
}
void SlowFloater(int32_t slot) { Floater(Enemies[slot], 3); }
void FastFloater(int32_t slot) { Floater(Enemies[slot], 5); }
void SlowDrifter(int32_t slot) {
    Enemies[slot].vx = -kWalkSpeed;
    Floater(Enemies[slot], 3);
}
void FastDrifter(int32_t slot) {
    Enemies[slot].vx = -kWalkSpeed;
    Floater(Enemies[slot], 5);
}

// Hovers facing the heroine and starts a shot group once per period.
void Turret(int32_t slot, int32_t period, int32_t pattern) {
    Enemy& e = Enemies[slot];
    e.flying = 1;
    e.vx = 0;
    e.vy = Wave(e, 0.5, 120);
    FaceHeroine(e);
    if (e.moveCounter % period == 100) StartEnemyShotGroup(slot, pattern);
    Animate(e);
}
void SpiralTurret(int32_t slot) { Turret(slot, 900, ShotPattern::Spiral); }
void AimingTurret(int32_t slot) { Turret(slot, 300, ShotPattern::Aimed); }

void Swayer(int32_t slot, int32_t period) {
    Enemy& e = Enemies[slot];
    e.flying = 1;
    e.vx = Wave(e, 3, period);
    e.vy = 0;
    FaceMotion(e);
    Animate(e);
}
void SlowSwayer(int32_t slot) { Swayer(slot, 180); }
void FastSwayer(int32_t slot) { Swayer(slot, 120); }

// Stands facing the heroine and jumps at phase 100 of every 120 frames; the
// terrain response keeps the jump speed while the feet still touch the floor.
void HopStep(Enemy& e) {
    e.flying = 0;
    e.vx = 0;
    FaceHeroine(e);
    if (e.moveCounter % kJumpPeriod == kJumpPhase) {
        e.jumping = 1;
        e.jumpSpeed = kJumpSpeed;
        e.vy = kJumpSpeed;
    }
    Animate(e);
}
void Hopper(int32_t slot) { HopStep(Enemies[slot]); }

// A hopper that fires an aimed shot at phases 0 and 50, and two at 100.
void HoppingShooter(int32_t slot) {
    Enemy& e = Enemies[slot];
    HopStep(e);
    const int32_t m = e.moveCounter % kJumpPeriod;
    if (m == kJumpPhase) StartEnemyShotGroup(slot, ShotPattern::Aimed);
    if (m % 50 == 0) StartEnemyShotGroup(slot, ShotPattern::Aimed);
}

}  // namespace

const std::array<EnemyMovement, kMoveTypeCount> EnemyMovements = {
    Walker,     SlowFloater, FastFloater, SlowDrifter, FastDrifter, SpiralTurret,
    SlowSwayer, AimingTurret, Hopper,     FastSwayer,  HoppingShooter,
};
