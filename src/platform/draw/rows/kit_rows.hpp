// Rows of ARGB8888 pixels with the arithmetic of the software renderer's
// blitters, and its bilinear stretch (internal).
#pragma once

#include <SDL.h>

#include <cstring>

namespace kit::detail {

// How a blitter modulates the source: each channel times its value / 255.
struct Modulation {
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

// Rows of count pixels put onto out (kit_blend_rows.cpp).
inline void CopyRow(const Uint32* in, Uint32* out, int count) {
    if (count >= 16) {
        std::memcpy(out, in, static_cast<size_t>(count) * sizeof(Uint32));
        return;
    }
    // A few pixels (a narrow picture's rows) cost less copied in place than
    // through a call.
    int i = 0;
    for (; i + 4 <= count; i += 4) std::memcpy(out + i, in + i, 4 * sizeof(Uint32));
    for (; i < count; ++i) out[i] = in[i];
}
void BlendRow(const Uint32* in, Uint32* out, int count);
// BlendRow of pixels whose alpha is 1..254, given premultiplied: each colour
// channel times alpha / 256, and alpha times 255 / 256, cut to whole numbers
// (the source's share of the alpha blitter's sum).
Uint32 PremultiplyPixel(Uint32 s);
void BlendPremultipliedRow(const Uint32* in, Uint32* out, int count);
void GenericBlendRow(const Uint32* in, Uint32* out, int count, const Modulation& m);
void AddRow(const Uint32* in, Uint32* out, int count, const Modulation& m);
void ModulateRow(const Uint32* in, Uint32* out, int count, const Modulation& m);

// Stretches the part of src to the w x h block at the top left of dst,
// bilinear, exactly as the renderer does (each row read backwards when
// mirrored, as the renderer's flip of the stretch); false on failure.
bool StretchLinear(SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h, bool mirrored = false);

}  // namespace kit::detail
