// The filtered turn's inner walk along one row of the turned picture: each
// target pixel's centre, traced back into the source in 16.16 fixed point,
// mixes the four source pixels around it (weights in 1/65536, across each row
// first, then down, each step cut as in whole numbers). The caller keeps the
// walk to traces whose four pixels all lie inside the source.
#pragma once

#include <SDL.h>

namespace kit::detail {

struct TurnWalk {
    const Uint32* pixels;  // the source's pixel (0, 0)
    int pitch;             // in pixels
    int lastCol;           // the source's width - 1: a mirrored trace reads column lastCol - col
    int sx, sy;            // the trace of the next target pixel
    int dx, dy;            // the step from one target pixel to the next
    bool mirrored;
};

// Cuts [first, last) down to the x for which low <= from + x * step < high,
// exactly: the traces of a row move in a straight line, so those inside a
// band of the source form one run. Leaves last <= first where none is.
void KeepWithin(int from, int step, int low, int high, int& first, int& last);

// Writes count turned pixels to out, moving the walk on.
void TurnFilteredRow(TurnWalk& walk, Uint32* out, int count);

// The same, by four pixels on SSE2 or eight on AVX2, as many whole groups as
// count holds; each returns how many pixels it wrote (0 where the kit was
// built without it). Call the AVX2 one only where the machine has AVX2.
int TurnFilteredFours(TurnWalk& walk, Uint32* out, int count);
int TurnFilteredEights(TurnWalk& walk, Uint32* out, int count);

}  // namespace kit::detail
