// Rows of ARGB8888 pixels put onto the back buffer with the arithmetic of the
// software renderer's blitters, so that drawing straight into the back buffer
// gives the pixels the renderer would: each row function has a plain version
// (the arithmetic as written) and, where the machine has SSE2, the same
// arithmetic on four pixels at a time with every product kept whole in
// 16-bit lanes.
#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/kit_state.hpp"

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
// Two pixels widened to 16-bit lanes (blue, green, red, alpha each) and back.
__m128i Low(__m128i v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
__m128i High(__m128i v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
__m128i Pack(__m128i low, __m128i high) { return _mm_packus_epi16(low, high); }

// Each pixel's alpha in all four of its lanes.
__m128i SpreadAlpha(__m128i v16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v16, 0xFF), 0xFF); }

// x / 255 for 0 <= x <= 255 * 255, in each 16-bit lane.
__m128i DivideBy255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// a * b / 255 in each lane, both at most 255.
__m128i Scale255(__m128i a, __m128i b) { return DivideBy255(_mm_mullo_epi16(a, b)); }

__m128i AlphaLanes() { return _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0); }

__m128i ModulationLanes(const Modulation& m) {
    return _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
}

// BlendPixel on four pixels.
__m128i BlendFour(__m128i s, __m128i d) {
    const __m128i full = _mm_set1_epi16(0xFF);
    auto half = [&](__m128i s16, __m128i d16) {
        const __m128i a = SpreadAlpha(s16);
        const __m128i sourceFactor = _mm_or_si128(a, AlphaLanes());
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, sourceFactor), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_xor_si128(a, full)), 8));
    };
    const __m128i mixed = Pack(half(Low(s), Low(d)), half(High(s), High(d)));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    const __m128i solid = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(0xFF));
    const __m128i out = _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, mixed));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
}

// GenericBlendPixel on four pixels.
__m128i GenericBlendFour(__m128i s, __m128i d, __m128i modulation) {
    const __m128i full = _mm_set1_epi16(0xFF);
    auto half = [&](__m128i s16, __m128i d16) {
        s16 = Scale255(s16, modulation);
        const __m128i a = SpreadAlpha(s16);
        s16 = Scale255(s16, _mm_or_si128(a, AlphaLanes()));
        return _mm_add_epi16(s16, Scale255(d16, _mm_xor_si128(a, full)));
    };
    return Pack(half(Low(s), Low(d)), half(High(s), High(d)));
}

// AddPixel on four pixels.
__m128i AddFour(__m128i s, __m128i d, __m128i modulation) {
    auto half = [&](__m128i s16) {
        s16 = Scale255(s16, modulation);
        return Scale255(s16, SpreadAlpha(s16));
    };
    const __m128i colour = _mm_and_si128(Pack(half(Low(s)), half(High(s))), _mm_set1_epi32(0x00FFFFFF));
    return _mm_adds_epu8(d, colour);
}

// ModulatePixel on four pixels.
__m128i ModulateFour(__m128i s, __m128i modulation) {
    return Pack(Scale255(Low(s), modulation), Scale255(High(s), modulation));
}

__m128i Load(const Uint32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store(Uint32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Whether all four pixels are fully clear (they change nothing when blended or added).
bool AllClear(__m128i s) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128())) == 0xFFFF;
}
#endif

}  // namespace

void BlendRow(const Uint32* in, Uint32* out, int count) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= count; i += 4) Store(out + i, BlendFour(Load(in + i), Load(out + i)));
#endif
    for (; i < count; ++i) out[i] = BlendPixel(in[i], out[i]);
}

void GenericBlendRow(const Uint32* in, Uint32* out, int count, const Modulation& m) {
    int i = 0;
#ifdef __SSE2__
    const __m128i modulation = ModulationLanes(m);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = Load(in + i);
        if (!AllClear(s)) Store(out + i, GenericBlendFour(s, Load(out + i), modulation));
    }
#endif
    for (; i < count; ++i) out[i] = GenericBlendPixel(in[i], out[i], m);
}

void AddRow(const Uint32* in, Uint32* out, int count, const Modulation& m) {
    int i = 0;
#ifdef __SSE2__
    const __m128i modulation = ModulationLanes(m);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = Load(in + i);
        if (!AllClear(s)) Store(out + i, AddFour(s, Load(out + i), modulation));
    }
#endif
    for (; i < count; ++i) out[i] = AddPixel(in[i], out[i], m);
}

void ModulateRow(const Uint32* in, Uint32* out, int count, const Modulation& m) {
    int i = 0;
#ifdef __SSE2__
    const __m128i modulation = ModulationLanes(m);
    for (; i + 4 <= count; i += 4) Store(out + i, ModulateFour(Load(in + i), modulation));
#endif
    for (; i < count; ++i) out[i] = ModulatePixel(in[i], m);
}

void CopyRow(const Uint32* in, Uint32* out, int count) {
    std::memcpy(out, in, static_cast<size_t>(count) * sizeof(Uint32));
}

}  // namespace kit::detail
