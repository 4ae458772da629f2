// The enemies' shot groups and the query of the group touching a box.
#include "world/enemy_shot_groups.hpp"

#include "world/shapes.hpp"

std::array<EnemyShotGroup, kEnemyShotGroupSlots> EnemyShotGroups;
int32_t EnemyShotGroupsBusy = 0;

// Returns the index of the group, not of the shot; when several groups touch the box, the lowest
// index wins.
int32_t FindShotGroupTouchingBox(double left, double top, double right, double bottom) {
    // A count of 0 skips the whole scan, so a firing group that is not counted here would go
    // unnoticed.
    if (EnemyShotGroupsBusy == 0) return -1;
    for (int32_t g = 0; g < kEnemyShotGroupSlots; ++g) {
        const EnemyShotGroup& group = EnemyShotGroups[g];
        // These group tests spare the loop over the shots. ShotsMayOverlap may pass a group that
        // misses, but rejecting one that touches would lose the hit.
        if (group.state != ShotGroupState::Firing || !ShotsMayOverlap(group, left, top, right, bottom)) continue;
        for (int32_t i = 0; i < group.shotsEnd; ++i) {
            const EnemyShot& shot = group.shots[i];
            if (shot.active == 1 &&
                BoxesOverlap(shot.left, shot.top, shot.right, shot.bottom, left, top, right, bottom)) {
                return g;
            }
        }
    }
    return -1;
}
