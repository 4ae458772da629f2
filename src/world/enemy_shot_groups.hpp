// The enemies' shot groups and their shots, and the queries of what they
// touch. Data and constants only; enemies/enemy_shots.hpp runs them.
#pragma once

#include <array>
#include <cstdint>

constexpr int kEnemyShotGroupSlots = 512;
constexpr int kEnemyShotsPerGroup = 1024;

// EnemyShotGroup::state.
namespace ShotGroupState {
enum : int32_t {
    Free = 0,
    Firing = 1,
    OwnerDying = 2,  // shots still fly, no new ones, they do not hurt
};
}
// EnemyShotGroup::patternKind.
namespace ShotPattern {
enum : int32_t { Aimed = 0, Spiral = 1 };
}

struct EnemyShot {
    int32_t active;     // 1 live
    int32_t age;        // updates since fired
    int32_t maxLife;    // 300
    double angle;       // direction of flight
    double speed;       // 5
    double x, y;        // centre
    double left, top, right, bottom;
    double width, height;  // 16 x 16
};

struct EnemyShotGroup {
    int32_t state;
    int32_t patternKind;
    int32_t frame;       // frames since the group started
    int32_t ownerEnemy;  // enemy slot that fires
    // Bookkeeping so passes skip what is empty: the number of live shots and
    // one past the highest shot slot that may be live.
    int32_t liveShots;
    int32_t shotsEnd;
    // A box holding the boxes of all live shots (possibly larger), so that hit
    // tests can pass over a group far from what they look for.
    double boundsLeft, boundsTop, boundsRight, boundsBottom;
    std::array<EnemyShot, kEnemyShotsPerGroup> shots;
};

extern std::array<EnemyShotGroup, kEnemyShotGroupSlots> EnemyShotGroups;
// Number of groups whose state is not Free.
extern int32_t EnemyShotGroupsBusy;

// False when no live shot of the group can overlap the box strictly.
inline bool ShotsMayOverlap(const EnemyShotGroup& group, double left, double top, double right,
                            double bottom) {
    return group.liveShots > 0 && group.boundsRight > left && group.boundsBottom > top &&
           right > group.boundsLeft && bottom > group.boundsTop;
}
// The heroine's shot damage: the first Firing group (index order) with a live
// shot whose box overlaps the box strictly, or -1. Shots of a group whose
// owner is dying do not hurt.
int32_t FindShotGroupTouchingBox(double left, double top, double right, double bottom);
