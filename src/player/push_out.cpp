// Blocks that close in on the heroine: they push her out sideways, squeeze
// her (resetting her timer) or crush her; ice blocks lodged inside her break.
#include "player/player.hpp"
#include "terrain/block_map.hpp"
#include "terrain/ice_blocks.hpp"
#include "effects/effects.hpp"

namespace {

bool Overlaps(const BlockCell& c, const PlayerBox& b) {
    return BoxesOverlap(c.left, c.top, c.right, c.bottom, b.left, b.top, b.right, b.bottom);
}

// How many active cells of the window overlap each of her four small boxes.
// Her boxes do not move during the push-out, so "another cell overlaps" is
// the count minus the cell at hand.
struct BoxCounts {
    int head = 0, feet = 0, right = 0, left = 0;
};

BoxCounts CountCellsOnBoxes(const CellWindow& w) {
    BoxCounts n;
    for (int32_t r = w.firstRow; r < w.endRow; ++r) {
        for (int32_t c = w.firstColumn; c < w.endColumn; ++c) {
            const BlockCell& cell = BlockMap.cells[r][c];
            if (!cell.active) continue;
            n.head += Overlaps(cell, Player.headBox);
            n.feet += Overlaps(cell, Player.feetBox);
            n.right += Overlaps(cell, Player.rightBox);
            n.left += Overlaps(cell, Player.leftBox);
        }
    }
    return n;
}

void Crush() {
    Player.state = PlayerDead;
    Player.stateTimer = 0;
}

void PushOutOfCells() {
    const CellWindow w = WindowAround(Player.x, Player.y, kPlayerWindow, kPlayerWindow);
    const BoxCounts n = CountCellsOnBoxes(w);
    for (int32_t r = w.firstRow; r < w.endRow; ++r) {
        for (int32_t c = w.firstColumn; c < w.endColumn; ++c) {
            const BlockCell& cell = BlockMap.cells[r][c];
            if (!cell.active) continue;
            const bool onHead = Overlaps(cell, Player.headBox);
            const bool onFeet = Overlaps(cell, Player.feetBox);
            const bool onRight = Overlaps(cell, Player.rightBox);
            const bool onLeft = Overlaps(cell, Player.leftBox);
            const bool otherOnHead = n.head - onHead > 0;
            const bool otherOnFeet = n.feet - onFeet > 0;
            const bool otherOnRight = n.right - onRight > 0;
            const bool otherOnLeft = n.left - onLeft > 0;
            if ((onHead && otherOnFeet) || (onFeet && otherOnHead)) Player.stateTimer = 0;
            if (onRight) {
                if (Player.vx > 0) Player.x = cell.left - 30;
                if (otherOnLeft) Crush();
            } else if (onLeft) {
                if (Player.vx < 0) Player.x = cell.right + 30;
                if (otherOnRight) Crush();
            }
        }
    }
}

void ShatterLodgedIce(BlockCell& block) {
    block.active = 0;
    SpawnIceShatter(block.x, block.y);
}

// A block lodged inside her breaks; any block at her head or sides stops her
// motion toward it. The three tests look at the same block even once broken.
void PushOutOfIce() {
    for (BlockCell& block : IceBlocks) {
        if (!block.active) continue;
        if (Overlaps(block, Player.headBox)) {
            if (Overlaps(block, Player.feetBox)) {
                Player.x += (Player.x - block.x >= 0) ? 3 : -3;
                ShatterLodgedIce(block);
            }
            if (Player.vy < 0) Player.vy = 0;
        }
        if (Overlaps(block, Player.rightBox)) {
            if (Overlaps(block, Player.leftBox)) ShatterLodgedIce(block);
            if (Player.vx > 0) Player.vx = 0;
        }
        if (Overlaps(block, Player.leftBox)) {
            if (Overlaps(block, Player.rightBox)) ShatterLodgedIce(block);
            if (Player.vx < 0) Player.vx = 0;
        }
    }
}

}  // namespace

void PushOutSideways() {
    if (Player.state != PlayerNormal && Player.state != PlayerRecovering) return;
    PushOutOfCells();
    PushOutOfIce();
}
