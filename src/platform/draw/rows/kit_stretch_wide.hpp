// The bilinear stretch in two passes per target row: the two source rows it
// reads are mixed down once per source column, then each target pixel mixes
// its two columns across. The 256-bit passes are compiled for AVX2 in their
// own source file; call them only when the machine has AVX2. Each does the
// whole row, in groups of eight columns or pixels, and returns how many that
// was: 0 for rows shorter than a group, and where the kit was built without
// them.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace kit::detail {

// Weights of the bilinear stretch, in 1/128.
constexpr int kStretchWeightBits = 7;
constexpr int kStretchWeightOne = 1 << kStretchWeightBits;

// Source columns 0..count-1 of the rows top and bottom mixed down, bottom
// weighing weight (0..127, bottom unread at 0): four 16-bit channel sums per
// column, in the pixel's byte order, into down.
int MixDownWide(const Uint32* top, const Uint32* bottom, int weight, Uint16* down, int count);

// Target pixels 0..count-1 from the mixed-down columns: pixel x mixes the
// columns from[x] and from[x] + 1 of down, the right one weighing the high
// half of across[x] and the left one the low half, cut to bytes.
int MixAcrossWide(const Uint16* down, const ptrdiff_t* from, const Uint32* across, Uint32* out, int count);

// StretchLinear on the registers picked: 256-bit ones where wide (only where
// the machine has AVX2), else 128-bit ones; StretchLinear picks the widest.
bool StretchLinearOn(bool wide, SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h,
                     bool mirrored = false);

}  // namespace kit::detail
