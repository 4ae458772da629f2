// The blitters' rows eight pixels at a time, compiled for AVX2 in their own
// source file; call them only when the machine has AVX2. Each does the whole
// row (its last few pixels under a mask) and returns how many pixels that was
// (0 where the kit was built without them).
#pragma once

#include "platform/draw/rows/kit_rows.hpp"

namespace kit::detail {

int BlendRowWide(const Uint32* in, Uint32* out, int count);
int BlendPremultipliedRowWide(const Uint32* in, Uint32* out, int count);
int GenericBlendRowWide(const Uint32* in, Uint32* out, int count, const Modulation& m);
int AddRowWide(const Uint32* in, Uint32* out, int count, const Modulation& m);
int ModulateRowWide(const Uint32* in, Uint32* out, int count, const Modulation& m);

}  // namespace kit::detail
