// The enemy tables in the state hash. Records are cleared with memset and
// filled field by field, so their padding bytes are always the same.
#include "core/state_hash.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_placements.hpp"
#include "enemies/enemy_shots.hpp"

void HashEnemiesState(StateHasher& hasher) {
    hasher.Add(Enemies);
    hasher.Add(EnemyPlacements);
    hasher.Add(EnemyShotGroupsBusy);
    for (const EnemyShotGroup& group : EnemyShotGroups) {
        if (group.state == ShotGroupState::Free) continue;
        for (int32_t value : {group.state, group.patternKind, group.frame, group.ownerEnemy, group.liveShots,
                              group.shotsEnd}) {
            hasher.Add(value);
        }
        for (double bound : {group.boundsLeft, group.boundsTop, group.boundsRight, group.boundsBottom}) {
            hasher.Add(bound);
        }
        hasher.AddBytes(group.shots.data(), sizeof(EnemyShot) * static_cast<std::size_t>(group.shotsEnd));
    }
}
