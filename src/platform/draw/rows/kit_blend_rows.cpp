// Rows of ARGB8888 pixels put onto the back buffer with the arithmetic of the
// software renderer's blitters, so that drawing straight into the back buffer
// gives the pixels the renderer would: each row is done eight pixels at a
// time where the machine has AVX2, then four at a time with SSE2
// (kit_blend_kernels.hpp), and the last few with the plain arithmetic here.
#include <algorithm>

#include "platform/draw/rows/kit_blend_kernels.hpp"
#include "platform/draw/rows/kit_blend_rows_wide.hpp"
#include "platform/draw/rows/kit_rows.hpp"

namespace kit::detail {
namespace {

Uint32 Channel(Uint32 pixel, int shift) { return pixel >> shift & 0xFFu; }

// The alpha blitter: every channel, alpha included, is source * a / 256 +
// destination * (255 - a) / 256, each product cut to a whole number; alpha
// 255 copies the source pixel, alpha 0 leaves the destination.
Uint32 BlendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 0xFF) return s;
    const Uint32 rest = 0xFF - a;
    auto channel = [&](int shift, Uint32 sourceFactor) {
        return ((Channel(s, shift) * sourceFactor >> 8) + (Channel(d, shift) * rest >> 8)) << shift;
    };
    return channel(24, 0xFF) | channel(16, a) | channel(8, a) | channel(0, a);
}

// BlendPixel of a partly transparent source (alpha 1..254) from its
// premultiplied form.
Uint32 BlendPremultipliedPixel(Uint32 q, Uint32 d) {
    const Uint32 rest = 254 - (q >> 24);
    auto channel = [&](int shift) { return (Channel(q, shift) + (Channel(d, shift) * rest >> 8)) << shift; };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// The source pixel modulated as the generated blitters do: each channel
// times its modulation / 255, whole numbers (a modulation of 255 changes
// nothing, which is why the blitters may skip it).
Uint32 ModulatePixel(Uint32 s, const Modulation& m) {
    return (Channel(s, 24) * m.a / 255) << 24 | (Channel(s, 16) * m.r / 255) << 16 |
           (Channel(s, 8) * m.g / 255) << 8 | Channel(s, 0) * m.b / 255;
}

// The generated blitters' blend: the modulated colour times its alpha / 255,
// plus the destination times (255 - alpha) / 255; alpha likewise.
Uint32 GenericBlendPixel(Uint32 s, Uint32 d, const Modulation& m) {
    s = ModulatePixel(s, m);
    const Uint32 a = s >> 24;
    auto channel = [&](int shift, Uint32 sourceFactor) {
        return (Channel(s, shift) * sourceFactor / 255 + (0xFF - a) * Channel(d, shift) / 255) << shift;
    };
    return channel(24, 0xFF) | channel(16, a) | channel(8, a) | channel(0, a);
}

// The additive blitter: the modulated colour times its alpha / 255 added to
// the destination and held at 255; the destination keeps its alpha.
Uint32 AddPixel(Uint32 s, Uint32 d, const Modulation& m) {
    s = ModulatePixel(s, m);
    const Uint32 a = s >> 24;
    auto channel = [&](int shift) {
        return std::min<Uint32>(0xFF, Channel(s, shift) * a / 255 + Channel(d, shift)) << shift;
    };
    return (d & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

#ifdef __SSE2__
// The machine's widest registers the kit has kernels for.
bool WideRegisters() {
    static const bool wide = SDL_HasAVX2() == SDL_TRUE;
    return wide;
}

// The pixels of a row that whole registers take: eight at a time where the
// machine has AVX2, then four; returns how many.
template <typename Wide, typename Narrow, typename... Modulations>
int InRegisters(const Uint32* in, Uint32* out, int count, Wide wide, Narrow narrow, const Modulations&... m) {
    const int i = WideRegisters() ? wide(in, out, count, m...) : 0;
    return i + narrow(in + i, out + i, count - i, m...);
}
#endif

}  // namespace

void BlendRow(const Uint32* in, Uint32* out, int count) {
    int i = 0;
#ifdef __SSE2__
    i = InRegisters(in, out, count, BlendRowWide, BlendRegisters<__m128i>);
#endif
    for (; i < count; ++i) out[i] = BlendPixel(in[i], out[i]);
}

Uint32 PremultiplyPixel(Uint32 s) {
    const Uint32 a = s >> 24;
    return (a * 0xFF >> 8) << 24 | (Channel(s, 16) * a >> 8) << 16 | (Channel(s, 8) * a >> 8) << 8 |
           Channel(s, 0) * a >> 8;
}

void BlendPremultipliedRow(const Uint32* in, Uint32* out, int count) {
    int i = 0;
#ifdef __SSE2__
    i = InRegisters(in, out, count, BlendPremultipliedRowWide, BlendPremultipliedRegisters<__m128i>);
#endif
    for (; i < count; ++i) out[i] = BlendPremultipliedPixel(in[i], out[i]);
}

void GenericBlendRow(const Uint32* in, Uint32* out, int count, const Modulation& m) {
    int i = 0;
#ifdef __SSE2__
    i = InRegisters(in, out, count, GenericBlendRowWide, GenericBlendRegisters<__m128i>, m);
#endif
    for (; i < count; ++i) out[i] = GenericBlendPixel(in[i], out[i], m);
}

void AddRow(const Uint32* in, Uint32* out, int count, const Modulation& m) {
    int i = 0;
#ifdef __SSE2__
    i = InRegisters(in, out, count, AddRowWide, AddRegisters<__m128i>, m);
#endif
    for (; i < count; ++i) out[i] = AddPixel(in[i], out[i], m);
}

void ModulateRow(const Uint32* in, Uint32* out, int count, const Modulation& m) {
    int i = 0;
#ifdef __SSE2__
    i = InRegisters(in, out, count, ModulateRowWide, ModulateRegisters<__m128i>, m);
#endif
    for (; i < count; ++i) out[i] = ModulatePixel(in[i], m);
}

}  // namespace kit::detail
