// The boss's shot groups and the query of the bullet touching a box.
#include "world/boss_bullet_groups.hpp"

#include "world/shapes.hpp"

std::array<BossShotGroup, kBossShotGroupSlots> BossShotGroups;

const BossBullet* FindBossBulletTouchingBox(double left, double top, double right, double bottom) {
    for (const BossShotGroup& group : BossShotGroups) {
        if (group.active != BossShotGroupState::Running) continue;
        for (int32_t i = 0; i < group.bulletsEnd; ++i) {
            const BossBullet& b = group.bullets[i];
            if (b.active > 0 && BoxesOverlap(b.left, b.top, b.right, b.bottom, left, top, right, bottom)) {
                return &b;
            }
        }
    }
    return nullptr;
}
