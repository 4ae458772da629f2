/*
 * Puts extra enemies into a boss's arena by filling a placement record and spawning from it.
 * Fluff-balls follow the program frame the boss's driver passes in, while a fairy goes into the
 * slot its caller names. Both end in one helper, which sets the body radii last.
 */
#include "bosses/boss_summons.hpp"

#include "effects/effects.hpp"
#include "enemies/enemy.hpp"

namespace {

constexpr int32_t kWalker = 0;
constexpr int32_t kFastSwayer = 9;
constexpr int32_t kFairyImages = 0;     // yousei1
constexpr int32_t kFluffBallImages = 3; // kedama
constexpr int32_t kCallEvery = 300;
constexpr int32_t kHexRingsAt = 70;
constexpr int32_t kFluffBallsAt = 100;

void AddEnemy(int32_t slot, double x, double y, double size, int32_t moveType, int32_t imageSet,
              int32_t kind, double bodyRadius) {
    EnemyPlacement p{};
    p.x = x;
    p.y = y;
    p.width = p.height = size;
    p.imageSet = imageSet;
    p.slot = slot;
    p.moveType = moveType;
    p.hitPoints = 10;
    p.kind = kind;
    SpawnEnemyFromPlacement(slot, p);
    // The slot can lie outside the table, so it is checked before the radii are written.
    if (slot < 0 || slot >= kEnemySlots) return;
    Enemies[slot].bodyCircle.radius = bodyRadius;
    Enemies[slot].centreCircle.radius = bodyRadius;
}

}  // namespace

void AddFluffBall(double x, double y) {
    AddEnemy(FindFreeEnemySlot(), x, y, 40, kWalker, kFluffBallImages, ReactionKind::SmallIce, 10);
}

void CallFluffBalls(int32_t frame, const double (&xs)[2], double y) {
    // Frames 100, 400 and 700 all give 100 here; a skipped frame 100 would lose that call.
    const int32_t f = frame % kCallEvery;
    if (f == kHexRingsAt) {
        for (double x : xs) SpawnHexRing(x, y);
    }
    if (f == kFluffBallsAt) {
        for (double x : xs) AddFluffBall(x, y);
    }
}

void PlaceFairy(int32_t slot, double x, double y) {
    // The range test must come first, since it guards the read of the slot's state.
    if (slot < 0 || slot >= kEnemySlots || Enemies[slot].state != EnemyState::Free) return;
    AddEnemy(slot, x, y, 60, kFastSwayer, kFairyImages, ReactionKind::LargeIce, 16);
}
