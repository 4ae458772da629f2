// Carts and balloons: rideable objects placed by the map.
#pragma once

#include <array>
#include <cstdint>

#include "terrain/block_map.hpp"

constexpr int kCartSlots = 16;
constexpr int kBalloonSlots = 16;
constexpr int kBalloonBehaviour = 33;

extern std::array<BlockCell, kCartSlots> Carts;
extern std::array<BlockCell, kBalloonSlots> Balloons;

// Clears both tables to zeros (stage and boss-area starts).
void ClearCartsAndBalloons();

// Lowest free slot, or -1.
int32_t FindFreeCart();
int32_t FindFreeBalloon();

// Puts a cart back on its map place, waiting, with its shape rebuilt.
void ResetCart(BlockCell& cart);

void UpdateCarts();
// steer false: the heroine cannot steer the balloon she stands on (the stage
// intro holds her controls).
void UpdateBalloons(bool steer = true);
// Block behaviour 33: the heroine standing on a balloon steers it.
void BalloonBehaviour(BlockCell& balloon);
