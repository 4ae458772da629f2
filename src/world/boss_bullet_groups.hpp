// The boss's shot groups and their bullets, and the queries of what they
// touch. Data and constants only; bosses/boss_bullets.hpp runs them.
#pragma once

#include <array>
#include <cstdint>

constexpr int kBossShotGroupSlots = 128;
constexpr int kBossBulletsPerGroup = 1024;
constexpr int kBossPatternKinds = 15;

// BossShotGroup::active.
namespace BossShotGroupState {
enum : int32_t {
    Free = 0,
    Running = 1,    // the pattern is called every frame
    WindingDown = 2 // the boss is beaten: bullets still fly, nothing spawns, they do not hurt
};
}
// BossBullet::bulletClass.
namespace BossBulletClass {
enum : int32_t { Plain = 0, Freezable = 1, IceBreaking = 2 };
}

struct BossBullet {
    int32_t active;       // 1 alive
    int32_t image;        // 0..3 into the boss's bullet pictures
    int32_t age;          // frames since spawn
    int32_t blendValue;   // additive drawing parameter
    int32_t bulletClass;  // BossBulletClass
    int32_t lifetime;     // freed when age exceeds it
    int32_t additive;     // 1 drawn with additive blending
    double scale;
    double angle;         // direction of motion, also the drawing rotation
    double speed;         // pixels per frame along angle
    int32_t damage;       // hit points the heroine loses on contact
    double x, y;
    double vx, vy;        // extra velocity every frame
    double left, top, right, bottom;
    double width, height;
};

struct BossShotGroup {
    double originX, originY;  // the boss's centre when the group started
    int32_t active;           // BossShotGroupState
    int32_t kind;             // pattern kind 0..14
    int32_t frame;            // frames since the group started
    int32_t aux;              // the pattern's own counter
    // Bookkeeping so passes skip what is empty: the live bullets and one past
    // the highest bullet slot that may be live.
    int32_t liveBullets;
    int32_t bulletsEnd;
    std::array<BossBullet, kBossBulletsPerGroup> bullets;
};

extern std::array<BossShotGroup, kBossShotGroupSlots> BossShotGroups;

// The heroine's hurt test: the first bullet (group and slot order) of a
// running group whose box overlaps the box strictly, or nullptr.
const BossBullet* FindBossBulletTouchingBox(double left, double top, double right, double bottom);
// Calls hit(bullet) for every live ice-breaking bullet whose box overlaps the box.
template <class Hit>
void ForEachIceBreakingBulletOn(double left, double top, double right, double bottom, Hit hit);

template <class Hit>
void ForEachIceBreakingBulletOn(double left, double top, double right, double bottom, Hit hit) {
    for (BossShotGroup& group : BossShotGroups) {
        if (group.active <= 0 || group.liveBullets == 0) continue;
        for (int32_t i = 0; i < group.bulletsEnd; ++i) {
            BossBullet& b = group.bullets[i];
            if (b.active > 0 && b.bulletClass == BossBulletClass::IceBreaking && b.right > left &&
                b.bottom > top && right > b.left && bottom > b.top) {
                hit(b);
            }
        }
    }
}
