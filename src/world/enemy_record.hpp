// The 128-slot table of ordinary enemies, the rows of the placement file,
// and the queries of what touches them. Data and constants only; enemies/
// runs them.
#pragma once

#include <array>
#include <cstdint>

#include "world/shapes.hpp"

constexpr int kEnemySlots = 128;
constexpr int kMoveTypeCount = 11;
constexpr int kEnemyImageSets = 5;
constexpr int kEnemyAnimCells = 4;
constexpr double kEnemyRemoveDistance = 800.0;  // enemies this far from the heroine vanish

// Enemy::state. Value 1 is never given; update and drawing skip 0 and 1.
namespace EnemyState {
enum : int32_t { Free = 0, Dying = 2, Active = 3, Held = 4, Recovering = 5 };
}
// Enemy::kind: how an enemy reacts to the freeze spray and to ice blocks.
namespace ReactionKind {
enum : int32_t { LargeIce = 0, SmallIce = 1, Armoured = 2 };
}
// Enemy::holdKind while Held (2 behaves as Stunned).
namespace HoldKind {
enum : int32_t { InIce = 0, Stunned = 1 };
}

struct Enemy {
    int32_t state;
    double x, y;            // centre
    double vx, vy;
    double boxLeft, boxTop, boxRight, boxBottom;
    double width, height;
    ProbeCircle footLeft;   // (x - width/2, y + height/2 - 15), radius 15
    ProbeCircle footRight;  // (x + width/2, y + height/2 - 15), radius 15
    ProbeCircle bodyCircle;    // (x, y), radius 20
    ProbeCircle centreCircle;  // (x, y), radius of bodyCircle
    uint8_t mirrored;       // 1 drawn mirrored, facing right
    uint8_t flying;         // 1 ignores terrain and gravity this frame
    int32_t moveType;       // 0..10
    int32_t hitPoints;      // below 0 is dead
    int32_t animFrame;      // 0..3
    int32_t moveCounter;    // frames Active or Recovering since the spawn
    int32_t kind;           // ReactionKind
    int32_t imageSet;       // 0..4
    int32_t stateTimer;
    int32_t jumping;        // 1 from a jump start until landing
    int32_t holdKind;       // HoldKind while Held
    int32_t iceIndex;       // ice block holding the enemy (holdKind InIce), -1 none
    double jumpSpeed;
    double angle;           // drawing rotation (tumbling while Dying)
};

extern std::array<Enemy, kEnemySlots> Enemies;

// One row of the placement file. An empty entry has every byte 0xFF: the
// integer fields read -1 and the coordinates are not numbers.
struct EnemyPlacement {
    double x, y;            // world centre: column * 80 + 40, row * 80 + 40
    double width, height;   // hit box
    int32_t imageSet;       // 0..4
    int32_t slot;           // enemy table slot 0..127
    int32_t moveType;       // 0..10
    int32_t hitPoints;
    int32_t kind;           // ReactionKind
};

// Whether the enemy's hit box overlaps the box (left, top, right, bottom).
inline bool OverlapsEnemy(const Enemy& e, double left, double top, double right, double bottom) {
    return BoxesOverlap(e.boxLeft, e.boxTop, e.boxRight, e.boxBottom, left, top, right, bottom);
}

// The heroine's contact damage: the first Active enemy (slot order) whose hit
// box overlaps the box (left, top, right, bottom) strictly, or -1.
int32_t FindEnemyTouchingBox(double left, double top, double right, double bottom);
