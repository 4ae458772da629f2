// The ice-block table: making blocks, their growth, melting, behaviours and motion.
#include "terrain/ice_blocks.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/sound_request.hpp"
#include "core/game_state.hpp"
#include "core/run_stats.hpp"
#include "core/state_hash.hpp"
#include "effects/effects.hpp"
#include "platform/kit.hpp"
#include "terrain/collision.hpp"

std::array<BlockCell, kIceBlockSlots> IceBlocks;
int32_t IceBlocksEnd = 0;

namespace {

constexpr int kMadeSound = 17;
constexpr double kLargeSize = 80.0;
constexpr double kSmallSize = 40.0;
constexpr double kBirthScale = 0.3;
// Five steps of 0.14 take the scale from 0.3 to 1.0. Only the scale grows: width, height and box
// are full size from the start.
constexpr double kGrowthPerFrame = 0.14;
constexpr int32_t kGrowthFrames = 5;
constexpr double kLargeFriction = 0.05;
constexpr int32_t kShakeStart = 300;
constexpr double kShakeSpeed = 2.0;
constexpr double kSmallGravity = 0.5;
constexpr double kSmallFallLimit = 12.0;
constexpr double kSlideAngleLimit = 0.7853981575;  // floors steeper than 45 degrees are not slid on

void PlaceBox(BlockCell& block) {
    block.left = block.x - block.width / 2;
    block.right = block.x + block.width / 2;
    block.top = block.y - block.height / 2;
    block.bottom = block.y + block.height / 2;
}

// The lowest free slot cleared and filled with what both sizes share, or -1.
int32_t StartBlock(double x, double y, double size) {
    const auto free = std::find_if(IceBlocks.begin(), IceBlocks.end(),
                                   [](const BlockCell& b) { return b.active == 0; });
    if (free == IceBlocks.end()) return -1;
    const int32_t i = static_cast<int32_t>(free - IceBlocks.begin());
    BlockCell& block = *free;
    std::memset(static_cast<void*>(&block), 0, sizeof block);  // padding too, for the state hash
    block.x = x;
    block.y = y;
    block.kind = BlockKind::Ice;
    block.active = 1;
    block.blend = 1;
    block.blendValue = 200;
    block.scale = kBirthScale;
    block.width = block.height = size;
    PlaceBox(block);
    // Reusing a low slot must not pull the bound down: with the bound at 6, filling slot 2 leaves
    // 6, while filling slot 6 raises it to 7.
    IceBlocksEnd = std::max(IceBlocksEnd, i + 1);
    RequestSound(kMadeSound);
    ++Stats.ice_blocks_made;
    return i;
}

// Moves a block by its velocity: centre, box and edges.
void MoveBlock(BlockCell& block) { MoveCell(block, block.vx, block.vy); }

bool OutsideCameraArea(const BlockCell& block) {
    const double sx = block.x - Camera.x;
    const double sy = block.y - Camera.y;
    return sx < -100 || sx >= 1100 || sy < -100 || sy >= 850;
}

void RunBehaviour(BlockCell& block) {
    if (block.behaviour == kLargeIceBehaviour) {
        LargeIceBehaviour(block);
    } else if (block.behaviour == kSmallIceBehaviour) {
        SmallIceBehaviour(block);
    }
}

void UpdateBlock(BlockCell& block) {
    UpdateIceHeroine();
    const int32_t t = block.timer;
    // t is the age before this step, so growth covers ages 0 to 4, while the behaviours read the
    // advanced timer and first see 1.
    if (t >= 0 && t < kGrowthFrames) block.scale += kGrowthPerFrame;
    if (t > kIceMeltFrame) {
        // Melted; the rest of the step still runs on the freed slot.
        block.active = 0;
        SpawnIceShatter(block.x, block.y);
    }
    const double oldX = block.x;
    const double oldY = block.y;
    block.timer += 1;
    RunBehaviour(block);
    // Solid ground stops large and carried blocks, which also cancels the gravity a carried one
    // was just given. A kickable block is exempt because it must slide on the floor it touches.
    if (ProbeMapSolid(oldX, oldY, ProbeCircle{oldX, oldY, 40}) != 0 && block.iceMode != IceMode::Kickable) {
        block.vx = 0;
        block.vy = 0;
    }
    MoveBlock(block);
    // Carrying and landing write x and y without the box, and shifting the old box would keep that
    // gap, so it is rebuilt from the centre.
    PlaceBox(block);
    if (OutsideCameraArea(block)) block.active = 0;
}

}  // namespace

int32_t MakeLargeIce(double x, double y) {
    const int32_t i = StartBlock(x, y, kLargeSize);
    if (i < 0) return -1;
    BlockCell& block = IceBlocks[i];
    block.behaviour = kLargeIceBehaviour;
    block.image = 0;
    block.iceMode = IceMode::Pushable;
    const double h = kLargeSize / 2;
    // PlaceBox leaves the edges alone, so a large block has to move through its velocity; writing
    // x or y directly would leave its solid sides behind.
    block.edges[0] = MakeEdge(x - h, y - h, x + h, y - h);  // top
    block.edges[1] = MakeEdge(x - h, y + h, x + h, y + h);  // bottom
    block.edges[2] = MakeEdge(x + h, y - h, x + h, y + h);  // right
    block.edges[3] = MakeEdge(x - h, y - h, x - h, y + h);  // left
    return i;
}

int32_t MakeSmallIce(int32_t enemySlot, double x, double y) {
    const int32_t i = StartBlock(x, y, kSmallSize);
    if (i < 0) return -1;
    BlockCell& block = IceBlocks[i];
    block.behaviour = kSmallIceBehaviour;
    block.image = 1;
    block.iceMode = IceMode::Kickable;
    block.ownerEnemy = enemySlot;
    // KickableStep ignores a block whose speed is not 0, so a kicked one can be neither kicked
    // again nor picked up.
    block.speed = 0;
    return i;
}

void LargeIceBehaviour(BlockCell& block) {
    const int32_t t = block.timer;
    if (t >= 1 && t < kShakeStart) {
        // Friction ends at exactly 0: a speed of 0.03 becomes 0, not -0.02, so the block never
        // creeps backwards.
        if (block.vx > 0) block.vx = std::max(block.vx - kLargeFriction, 0.0);
        if (block.vx < 0) block.vx = std::min(block.vx + kLargeFriction, 0.0);
        if (block.vy < 0) block.vy = std::min(block.vy + kLargeFriction, 0.0);
    } else if (t >= kShakeStart && t < kIceMeltFrame) {
        // Frames 300 and 301 give +2, 302 and 303 give -2, so the block shakes around its place.
        // This overwrites the speed a push gave.
        block.vx = (t % 4 == 0 || t % 4 == 1) ? kShakeSpeed : -kShakeSpeed;
    }
}

void SmallIceBehaviour(BlockCell& block) {
    block.vy = std::min(block.vy + kSmallGravity, kSmallFallLimit);
    // Rests on floors and slides along them at the kick speed.
    const CellWindow w = WindowAround(block.x, block.y, 500, 500);
    for (int32_t row = w.firstRow; row < w.endRow; ++row) {
        for (int32_t column = w.firstColumn; column < w.endColumn; ++column) {
            const BlockCell& cell = BlockMap.cells[row][column];
            if (cell.active == 0) continue;
            for (const BlockEdge& edge : cell.edges) {
                // The circle is rebuilt for each edge because an earlier one may have changed y;
                // the last edge that passes decides angle and velocity.
                if (!TouchesEdge(ProbeCircle{block.x, block.y, 20}, edge)) continue;
                if (std::fabs(edge.angle) >= kSlideAngleLimit) continue;
                block.angle = edge.angle;
                // Replaces the gravity added above: at speed 0 the block rests, at 10 on a flat
                // floor it moves 10 sideways and 0 down.
                block.vx = kit::Cos(block.angle) * block.speed;
                block.vy = kit::Sin(block.angle) * block.speed;
                block.y = edge.y1 - 20;
            }
        }
    }
}

void UpdateIceBlocks() {
    // Slots past the last active one are free; keep the bound tight.
    while (IceBlocksEnd > 0 && IceBlocks[IceBlocksEnd - 1].active == 0) --IceBlocksEnd;
    // Holes below the bound remain: with only slots 0 and 5 active it is 6. A slot freed during
    // this pass is trimmed on the next call at the earliest.
    for (int32_t i = 0; i < IceBlocksEnd; ++i) {
        if (IceBlocks[i].active == 1) UpdateBlock(IceBlocks[i]);
    }
}

void ClearIceBlocks() {
    std::memset(static_cast<void*>(IceBlocks.data()), 0, sizeof(IceBlocks));
    IceBlocksEnd = 0;
}

void ResetIceState() { ClearIceBlocks(); }

void HashIceState(StateHasher& hasher) {
    // Freed slots below the bound are hashed with their old contents, so changing when the bound
    // is trimmed changes the hash.
    hasher.AddBytes(IceBlocks.data(), sizeof(BlockCell) * static_cast<std::size_t>(IceBlocksEnd));
}
