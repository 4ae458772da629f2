// The cursor rule shared by the front-end menus: up and down (pressed) move
// through rows 0..last and wrap; after a move by up its wrap test is
// skipped, but down is still tested, so pressing both in one frame can move
// twice. Returns true when the cursor moved (menus with sounds play the
// cursor sound).
#pragma once

#include <cstdint>

bool MoveMenuCursor(int32_t& cursor, int32_t last);
