// What the ice blocks touch: a kickable block breaks ice cells, shatters on
// walls and freezes or dents enemies; a large block freezes enemies that walk
// into it and stops enemy shots.
#include "effects/effects.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_shots.hpp"
#include "terrain/collision.hpp"
#include "terrain/ice_blocks.hpp"
#include "world/player_record.hpp"

namespace {

bool Overlap(const BlockCell& a, double left, double top, double right, double bottom) {
    return BoxesOverlap(a.left, a.top, a.right, a.bottom, left, top, right, bottom);
}

bool TouchesHeroineSides(const BlockCell& block) {
    const PlayerBox& r = Player.rightBox;
    const PlayerBox& l = Player.leftBox;
    return Overlap(block, r.left, r.top, r.right, r.bottom) || Overlap(block, l.left, l.top, l.right, l.bottom);
}

// The block breaks: shards, and the enemy frozen inside it dies.
void Shatter(BlockCell& block) {
    block.active = 0;
    SpawnIceShatter(block.x, block.y);
    if (block.ownerEnemy >= 0 && block.ownerEnemy < kEnemySlots) Enemies[block.ownerEnemy].hitPoints = -1;
}

void KickableMeetsCells(BlockCell& block) {
    const CellWindow w = WindowAround(block.x, block.y, 500, 400);
    for (int32_t column = w.firstColumn; column < w.endColumn; ++column) {
        for (int32_t row = w.firstRow; row < w.endRow; ++row) {
            BlockCell& cell = BlockMap.cells[row][column];
            if (cell.active == 0) continue;
            if (cell.kind == BlockKind::Ice && cell.breakable == 1) {
                if (Overlap(block, cell.left, cell.top, cell.right, cell.bottom) && block.vx != 0) {
                    cell.active = 0;
                    SpawnIceShatter(cell.x, cell.y);
                }
            } else if (cell.kind == BlockKind::Wall) {
                // A block still at her side is not thrown yet: it does not break.
                if (!TouchesHeroineSides(block) && Overlap(block, cell.left, cell.top, cell.right, cell.bottom)) {
                    Shatter(block);
                }
            }
        }
    }
}

void KickableMeetsEnemies(BlockCell& block) {
    for (int32_t slot = 0; slot < kEnemySlots; ++slot) {
        Enemy& e = Enemies[slot];
        if (e.state != EnemyState::Active || !OverlapsEnemy(e, block.left, block.top, block.right, block.bottom)) continue;
        switch (e.kind) {
            case ReactionKind::LargeIce:
            case ReactionKind::SmallIce:
                FreezeEnemy(slot, true);
                break;
            case ReactionKind::Armoured:
                StunEnemy(e, kArmourHitDamage);
                Shatter(block);
                break;
            default:
                break;
        }
    }
}

void PushableMeetsEnemies(const BlockCell& block) {
    for (int32_t slot = 0; slot < kEnemySlots; ++slot) {
        const Enemy& e = Enemies[slot];
        if (e.state != EnemyState::Active || !OverlapsEnemy(e, block.left, block.top, block.right, block.bottom)) continue;
        if (e.kind == ReactionKind::LargeIce || e.kind == ReactionKind::SmallIce) FreezeEnemy(slot, false);
    }
}

// Large blocks are shields: enemy shots that touch one freeze and break.
void PushableStopsShots(const BlockCell& block) {
    if (EnemyShotGroupsBusy == 0) return;
    for (EnemyShotGroup& group : EnemyShotGroups) {
        if (group.state <= 0 || !ShotsMayOverlap(group, block.left, block.top, block.right, block.bottom)) continue;
        for (int32_t i = 0; i < group.shotsEnd; ++i) {
            const EnemyShot& shot = group.shots[i];
            if (shot.active == 0 || !Overlap(block, shot.left, shot.top, shot.right, shot.bottom)) continue;
            SpawnIceShatter(shot.x, shot.y);
            RemoveEnemyShot(group, i);
        }
    }
}

}  // namespace

void UpdateIceContacts() {
    // Blocks made during the pass (frozen enemies) are visited in the same pass.
    for (int32_t i = 0; i < IceBlocksEnd; ++i) {
        BlockCell& block = IceBlocks[i];
        if (block.active != 1) continue;
        switch (block.iceMode) {
            case IceMode::Kickable:
                KickableMeetsCells(block);
                KickableMeetsEnemies(block);
                break;
            case IceMode::Pushable:
                PushableMeetsEnemies(block);
                PushableStopsShots(block);
                break;
            default:
                break;
        }
    }
}
