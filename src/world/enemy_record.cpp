// The enemy table and the query of the enemy touching a box.
#include "world/enemy_record.hpp"

std::array<Enemy, kEnemySlots> Enemies;

int32_t FindEnemyTouchingBox(double left, double top, double right, double bottom) {
    for (int32_t i = 0; i < kEnemySlots; ++i) {
        const Enemy& e = Enemies[i];
        if (e.state == EnemyState::Active &&
            BoxesOverlap(e.boxLeft, e.boxTop, e.boxRight, e.boxBottom, left, top, right, bottom)) {
            return i;
        }
    }
    return -1;
}
