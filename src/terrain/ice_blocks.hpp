// Ice blocks: what the freeze spray leaves behind. A large block (80 x 80)
// hangs where it was made, is solid ground and can be pushed; a small block
// (40 x 40) falls, is carried and kicked, freezes what it hits and shatters
// on walls. Both melt after about 400 frames.
#pragma once

#include <array>
#include <cstdint>

#include "terrain/block_map.hpp"

constexpr int kIceBlockSlots = 1024;
constexpr int32_t kNoOwnerEnemy = 128;   // ownerEnemy of a small block that holds no enemy
constexpr int32_t kLargeIceBehaviour = 3;
constexpr int32_t kSmallIceBehaviour = 4;
constexpr int32_t kIceMeltFrame = 400;   // a block melts when its timer passes this

// How the heroine deals with a block (BlockCell::iceMode).
namespace IceMode {
enum : int32_t {
    Pushable = 0,  // large block: solid, pushed by walking into it
    Kickable = 1,  // small block: picked up with attack held, kicked without
    Carried = 2,   // small block riding in front of the heroine
};
}

// The ice-block table. Every field of a slot is a BlockCell field:
//   x, y centre; vx, vy velocity; left/top/right/bottom box of width x height
//   around the centre; edges: a large block's four sides (top, bottom, right,
//   left), all zero for a small one; kind Ice; behaviour 3 large, 4 small;
//   timer frames since made; image 0 large, 1 small (IceImages); scale 0.3
//   growing to 1.0; blend 1, blendValue 200; iceMode (above); speed: the kick
//   speed of a small block (0, +10, -10); angle: the floor it last slid on;
//   ownerEnemy: the enemy frozen inside a small block, or kNoOwnerEnemy.
// A slot is free when active is 0. Other code may set active to 0 (the
// heroine, bosses); only MakeLargeIce and MakeSmallIce fill slots.
extern std::array<BlockCell, kIceBlockSlots> IceBlocks;
// One past the highest slot that may be active: every slot from here on is
// free. Loops over the table may stop here instead of at kIceBlockSlots.
extern int32_t IceBlocksEnd;

// A large block centred at (x, y): slot index, or -1 when the table is full.
int32_t MakeLargeIce(double x, double y);
// A small block holding enemy enemySlot (0..127, or kNoOwnerEnemy): slot or -1.
int32_t MakeSmallIce(int32_t enemySlot, double x, double y);

// Per-frame update of every block (growth, melting, behaviour, motion),
// running UpdateIceHeroine once for each active block.
void UpdateIceBlocks();
// The heroine's push, kick, carry and drop rules over all blocks.
void UpdateIceHeroine();

// Behaviours 3 and 4 of the block behaviour table.
void LargeIceBehaviour(BlockCell& block);
void SmallIceBehaviour(BlockCell& block);

// Clears every slot to zeros (area starts, tests).
void ClearIceBlocks();
void ResetIceState();
// Adds the live part of the table to the state hash.
class StateHasher;
void HashIceState(StateHasher& hasher);
