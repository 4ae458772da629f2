// The steps UpdateEnemies runs for enemies that do not move by their type.
#pragma once

#include "enemies/enemy.hpp"

// Held in an ice block: follows the block until it is gone.
void RunIceHold(Enemy& enemy);
// Stunned: stands still for 60 frames.
void RunStunHold(Enemy& enemy);
// Dying: a hop on the first frame, then a tumbling fall through everything.
void RunDyingStep(Enemy& enemy);
