/*
 * Steps a menu row with wrap-around: in rows 0..2, up and down together take 0 to 2 and back.
 */
#include "frontend/menu_input.hpp"

#include "core/input.hpp"

bool MoveMenuCursor(int32_t& cursor, int32_t last) {
    bool moved = false;
    if (ActionPressed(ActionUp)) {
        cursor = cursor > 0 ? cursor - 1 : last;
        moved = true;
    }
    if (ActionPressed(ActionDown)) {
        cursor = cursor < last ? cursor + 1 : 0;
        moved = true;
    }
    return moved;
}
