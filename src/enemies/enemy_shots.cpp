/*
 * Runs the enemies' shots in groups, each tied to the table slot of the enemy that fired it. A
 * movement step claims a free group, and from then on the per-frame update fires its pattern,
 * moves its shots and tests them against the spray. Each group keeps a live count, an end index
 * and a box around its shots, which let the loops stop early and skip needless tests. Shots must
 * therefore be added and removed through the functions here, or those values stop agreeing. A busy
 * count over all groups lets the update return at once when nothing is firing.
 */
#include "enemies/enemy_shots.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/game_state.hpp"
#include "effects/effects.hpp"
#include "effects/screen_shake.hpp"
#include "enemies/enemy.hpp"
#include "enemies/spray_particles.hpp"
#include "platform/kit.hpp"
#include "world/player_record.hpp"

namespace {

constexpr double kShotSpeed = 5.0;
constexpr int32_t kShotLife = 300;
constexpr double kShotSize = 16.0;
constexpr double kSpiralStart = -0.7853981575;      // first spiral shot, 45 degrees before the aim
constexpr double kSpiralStep = 0.15707963149999998;  // 9 degrees between spiral shots
// Fired on the even frames 0 to 198; 100 steps of 9 degrees make 900 degrees, two and a half
// turns.
constexpr int32_t kSpiralShots = 100;

// Uses width and height, so they must be set first; call it again after every change of position,
// since the hit tests read only the box.
void PlaceShotBox(EnemyShot& shot) {
    shot.left = shot.x - shot.width / 2;
    shot.top = shot.y - shot.height / 2;
    shot.right = shot.x + shot.width / 2;
    shot.bottom = shot.y + shot.height / 2;
}

// With first set, the old bounds are dropped instead of widened; otherwise the group box would
// still include places its shots have left.
void ExtendBounds(EnemyShotGroup& group, const EnemyShot& shot, bool first) {
    if (first) {
        group.boundsLeft = shot.left;
        group.boundsTop = shot.top;
        group.boundsRight = shot.right;
        group.boundsBottom = shot.bottom;
        return;
    }
    group.boundsLeft = std::min(group.boundsLeft, shot.left);
    group.boundsTop = std::min(group.boundsTop, shot.top);
    group.boundsRight = std::max(group.boundsRight, shot.right);
    group.boundsBottom = std::max(group.boundsBottom, shot.bottom);
}

// The angle from the owner toward the heroine now.
double AimAngle(const Enemy& owner) { return kit::Atan2(Player.y - owner.y, Player.x - owner.x); }

void FireShot(EnemyShotGroup& group, int32_t groupIndex, double angle) {
    const int32_t i = FindFreeEnemyShot(groupIndex);
    // A full group drops the shot without a trace; the pattern does not try it again later.
    if (i < 0) return;
    const Enemy& owner = Enemies[group.ownerEnemy];
    EnemyShot& shot = group.shots[i];
    shot.active = 1;
    shot.age = 0;
    shot.x = owner.x;
    shot.y = owner.y;
    shot.angle = angle;
    shot.speed = kShotSpeed;
    shot.maxLife = kShotLife;
    shot.width = shot.height = kShotSize;
    PlaceShotBox(shot);
    // Must come before the count goes up: a count of 0 is what tells ExtendBounds to start a new
    // box.
    ExtendBounds(group, shot, group.liveShots == 0);
    ++group.liveShots;
    if (i >= group.shotsEnd) group.shotsEnd = i + 1;
}

void RunPattern(EnemyShotGroup& group, int32_t groupIndex) {
    const Enemy& owner = Enemies[group.ownerEnemy];
    switch (group.patternKind) {
        case ShotPattern::Aimed:
            // The frame is 0 in just one step of a group's run, so this pattern fires a single
            // shot.
            if (group.frame == 0) FireShot(group, groupIndex, AimAngle(owner));
            break;
        case ShotPattern::Spiral:
            if (group.frame % 2 == 0 && group.frame < 2 * kSpiralShots) {
                const int32_t c = group.frame / 2;
                // The aim is taken anew for each shot, so the spiral turns with the heroine. On
                // frame 10, c is 5 and the offset is -45 + 45 = 0 degrees, straight at her.
                FireShot(group, groupIndex, AimAngle(owner) + kSpiralStart + c * kSpiralStep);
            }
            break;
        default:
            break;
    }
}

bool OffScreen(const EnemyShot& shot) {
    const double sx = shot.x - Camera.x;
    const double sy = shot.y - Camera.y;
    return sx < -100 || sx > 900 || sy < -100 || sy > 700;
}

void MoveShots(EnemyShotGroup& group) {
    const int32_t ownerState = Enemies[group.ownerEnemy].state;
    // RunPattern is called only for Firing groups, so a dying owner fires nothing more while the
    // shots already out fly on.
    if (ownerState == EnemyState::Dying) group.state = ShotGroupState::OwnerDying;
    int32_t placed = 0;
    for (int32_t i = 0; i < group.shotsEnd; ++i) {
        EnemyShot& shot = group.shots[i];
        if (shot.active <= 0) continue;
        shot.x += kit::Cos(shot.angle) * shot.speed;
        shot.y += kit::Sin(shot.angle) * shot.speed;
        PlaceShotBox(shot);
        // Age is read before it goes up, so a shot fired this frame by an owner far off screen
        // survives its first move and gets a chance to fly into view.
        bool ends = OffScreen(shot) && shot.age > 0;
        shot.age += 1;
        // Age 300 is still allowed, so a shot keeps 300 moves, 1500 units at speed 5, and ends on
        // the next.
        if (shot.age > shot.maxLife) ends = true;
        if (ends) {
            // Removing the last live shot sets shotsEnd to 0, which also ends this loop; no later
            // slot can be live then.
            RemoveEnemyShot(group, i);
        } else {
            // The first shot that stays restarts the box and the others widen it, so the bounds
            // are rebuilt at every move.
            ExtendBounds(group, shot, placed++ == 0);
        }
    }
    if (group.liveShots == 0 &&
        (ownerState == EnemyState::Active || ownerState == EnemyState::Recovering)) {
        // An empty group is given back only while the enemy in its owner slot is Active or
        // Recovering. The count drops with it, to match the increase in StartEnemyShotGroup.
        group.state = ShotGroupState::Free;
        --EnemyShotGroupsBusy;
    }
}

// A spray particle that meets a shot freezes it: both vanish in ice shards.
void FreezeShotsBySpray(EnemyShotGroup& group) {
    // One test of the whole group against all the spray; it relies on the bounds holding every
    // live shot, which MoveShots has just seen to.
    if (!SprayParticlesMayOverlap(group.boundsLeft, group.boundsTop, group.boundsRight, group.boundsBottom)) {
        return;
    }
    for (int32_t i = 0; i < group.shotsEnd; ++i) {
        EnemyShot& shot = group.shots[i];
        if (shot.active != 1) continue;
        const int32_t particle = FirstSprayParticleOverlapping(shot.left, shot.top, shot.right, shot.bottom);
        if (particle < 0) continue;
        const double x = shot.x;
        const double y = shot.y;
        RemoveEnemyShot(group, i);
        EndEffect(particle);
        SpawnIceShatter(x, y);
    }
}

}  // namespace

void StartEnemyShotGroup(int32_t enemySlot, int32_t patternKind) {
    if (enemySlot < 0 || enemySlot >= kEnemySlots) return;
    for (EnemyShotGroup& group : EnemyShotGroups) {
        if (group.state != ShotGroupState::Free) continue;
        group.state = ShotGroupState::Firing;
        group.frame = 0;
        group.patternKind = patternKind;
        group.ownerEnemy = enemySlot;
        // The shots need no clearing: RemoveEnemyShot left liveShots and shotsEnd at 0 when the
        // last one went. One enemy may own several groups at once.
        ++EnemyShotGroupsBusy;
        return;
    }
}

int32_t FindFreeEnemyShot(int32_t groupIndex) {
    if (groupIndex < 0 || groupIndex >= kEnemyShotGroupSlots) return -1;
    const EnemyShotGroup& group = EnemyShotGroups[groupIndex];
    // Every shot from shotsEnd on is free; below it, look for a gap.
    for (int32_t i = 0; i < group.shotsEnd; ++i) {
        if (group.shots[i].active == 0) return i;
    }
    // With no gap, the slot just past the end is next; FireShot then raises shotsEnd to cover it.
    return group.shotsEnd < kEnemyShotsPerGroup ? group.shotsEnd : -1;
}

void RemoveEnemyShot(EnemyShotGroup& group, int32_t shot) {
    // A second removal of the same shot does nothing, so liveShots is not lowered twice.
    if (group.shots[shot].active == 0) return;
    group.shots[shot].active = 0;
    if (--group.liveShots == 0) group.shotsEnd = 0;
}

void UpdateEnemyShotGroups() {
    if (EnemyShotGroupsBusy == 0) return;
    // Has to precede the loop, because FreezeShotsBySpray searches the gathered list.
    GatherSprayParticles();
    for (int32_t g = 0; g < kEnemyShotGroupSlots; ++g) {
        EnemyShotGroup& group = EnemyShotGroups[g];
        if (group.state <= 0) continue;
        if (group.state == ShotGroupState::Firing) RunPattern(group, g);
        MoveShots(group);
        FreezeShotsBySpray(group);
        // Raised last, so the pattern sees frame 0 in the group's first step. A new shot is also
        // moved in the step that fires it.
        group.frame += 1;
    }
}

void DrawEnemyShots() {
    kit::SetBilinearFilter(true);
    for (const EnemyShotGroup& group : EnemyShotGroups) {
        if (group.state <= 0) continue;
        for (int32_t i = 0; i < group.shotsEnd; ++i) {
            const EnemyShot& shot = group.shots[i];
            if (shot.active != 1) continue;
            const float sx = static_cast<float>(shot.x - Camera.x + ScreenShake.offsetX);
            const float sy = static_cast<float>(shot.y - Camera.y + ScreenShake.offsetY);
            // The half turn makes the left edge of the picture lead in the direction of flight.
            kit::DrawImageRotatedF(sx, sy, 1.0, shot.angle - 3.14159263, EnemyShotImage, true, false);
        }
    }
    kit::SetBilinearFilter(false);
}

void ClearEnemyShotGroups() {
    // Shots from shotsEnd on are never live, so clearing up to it leaves every
    // group as good as zeroed without touching the whole 50 MB table.
    for (EnemyShotGroup& group : EnemyShotGroups) {
        if (group.shotsEnd > 0) {
            std::memset(static_cast<void*>(group.shots.data()), 0, sizeof(EnemyShot) * group.shotsEnd);
        }
        group.state = group.patternKind = group.frame = group.ownerEnemy = 0;
        group.liveShots = group.shotsEnd = 0;
        group.boundsLeft = group.boundsTop = group.boundsRight = group.boundsBottom = 0;
    }
    EnemyShotGroupsBusy = 0;
}
