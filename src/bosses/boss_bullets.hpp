// Boss bullets (their groups are in world/boss_bullet_groups.hpp): a boss's
// driver starts shot groups of a pattern kind; the pattern spawns and steers
// the group's bullets, and every frame the bullets move, expire, are frozen
// by the spray or by touching small ice blocks, and (ice-breaking ones)
// shatter small ice blocks.
#pragma once

#include <array>
#include <cstdint>

#include "world/boss_bullet_groups.hpp"

// Starts the lowest free group with a pattern kind at the boss's centre;
// ignored when all 128 are busy.
void StartBossShotGroup(int32_t kind);
// Lowest free bullet of a group, or -1 (also for a group index out of range).
int32_t FindFreeBossBullet(int32_t group);
// Takes a free bullet of the group, cleared, active, its box placed around
// (x, y) with the size given; the pattern fills the rest. nullptr when full.
BossBullet* TakeBossBullet(int32_t group, double x, double y, double width, double height);
// What a pattern's bullet is, besides where it flies: the size of its box, its
// picture, class, damage and lifetime, and whether it is drawn additively.
struct BossShotLook {
    double width, height;
    int32_t image;
    int32_t bulletClass;
    int32_t damage;
    int32_t lifetime;
    int32_t additive;
};
// TakeBossBullet with the look's size, the look filled in, flying at speed
// along angle (a bullet given neither moves by its vx and vy alone).
BossBullet* FireBossBullet(int32_t group, double x, double y, const BossShotLook& look, double angle = 0,
                           double speed = 0);
// The direction from the boss's centre to the heroine's.
double AimAtHeroine();
// The look of a group's ice-breaking shots: rings at its origin for its first 60
// frames (one every 3), and a fading trail behind each of them every frame.
void MarkIceBreakingShot(int32_t group, int ringImage, int trailImage);
// One ice-breaking shot of the look at the heroine, with its sound, on the
// group's first frame, marked every frame (MarkIceBreakingShot).
void FireMarkedShot(int32_t group, int sound, const BossShotLook& look, double speed, int ringImage,
                    int trailImage);
// Once per frame in boss areas, after BossFrame.
void RunBossShotGroups();
// Frame composition, after the boss.
void DrawBossBullets();


// Clears every group (area starts, tests).
void ClearBossShotGroups();
// Number of groups in use (running or winding down).
int32_t BusyBossShotGroups();

// The pattern operations by kind, each taking its group index; kinds no boss
// uses hold nullptr.
using BossPattern = void (*)(int32_t group);
extern const std::array<BossPattern, kBossPatternKinds> BossPatterns;
