// The filtered turn's rows: one pixel at a time, four at a time on SSE2, and
// the dispatch to eight at a time where the machine has AVX2; and the run of
// a row's traces that fall inside the source.
#include "platform/draw/rows/kit_turn_rows.hpp"

#include <algorithm>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kit::detail {
namespace {

#ifdef __SSE2__
// (d * weight) >> 16 in each 16-bit lane, d signed, weight 0..65535 with its
// own value in each lane: the signed high product of the weight read as
// weight - 65536, plus d back where it reads negative (masked in rather than
// branched on: the weights of neighbouring pixels fall either side of one
// half at random).
__m128i ScaleByWeights(__m128i d, __m128i weights) {
    return _mm_add_epi16(_mm_mulhi_epi16(d, weights), _mm_and_si128(d, _mm_srai_epi16(weights, 15)));
}

// The mix of one pixel's four source pixels.
Uint32 MixPixel(Uint32 c00, Uint32 c01, Uint32 c10, Uint32 c11, int ex, int ey) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i left = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(c10), static_cast<int>(c00)), zero);
    const __m128i right = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(c11), static_cast<int>(c01)), zero);
    const __m128i rows = _mm_and_si128(
        _mm_add_epi16(ScaleByWeights(_mm_sub_epi16(right, left), _mm_set1_epi16(static_cast<short>(ex))), left),
        _mm_set1_epi16(0xFF));
    const __m128i bottom = _mm_unpackhi_epi64(rows, rows);
    const __m128i mixed =
        _mm_add_epi16(ScaleByWeights(_mm_sub_epi16(bottom, rows), _mm_set1_epi16(static_cast<short>(ey))), rows);
    return static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
}

// Four 32-bit weights, each spread over the four channel lanes of its pixel:
// those of the first two pixels, or of the last two.
__m128i LowWeights(__m128i w) {
    const __m128i pairs = _mm_shufflelo_epi16(w, _MM_SHUFFLE(2, 2, 0, 0));
    return _mm_unpacklo_epi16(pairs, pairs);
}

__m128i HighWeights(__m128i w) {
    const __m128i pairs = _mm_shufflehi_epi16(w, _MM_SHUFFLE(2, 2, 0, 0));
    return _mm_unpackhi_epi16(pairs, pairs);
}

// MixPixel on four pixels at once, two pixels per register.
__m128i MixFour(__m128i c00, __m128i c01, __m128i c10, __m128i c11, __m128i ex, __m128i ey) {
    const __m128i zero = _mm_setzero_si128(), channel = _mm_set1_epi16(0xFF);
    auto across = [&](__m128i left, __m128i right, __m128i weights) {
        return _mm_and_si128(_mm_add_epi16(ScaleByWeights(_mm_sub_epi16(right, left), weights), left), channel);
    };
    auto down = [&](__m128i top, __m128i bottom, __m128i weights) {
        return _mm_add_epi16(ScaleByWeights(_mm_sub_epi16(bottom, top), weights), top);
    };
    const __m128i exLow = LowWeights(ex), exHigh = HighWeights(ex);
    const __m128i low = down(across(_mm_unpacklo_epi8(c00, zero), _mm_unpacklo_epi8(c01, zero), exLow),
                             across(_mm_unpacklo_epi8(c10, zero), _mm_unpacklo_epi8(c11, zero), exLow), LowWeights(ey));
    const __m128i high = down(across(_mm_unpackhi_epi8(c00, zero), _mm_unpackhi_epi8(c01, zero), exHigh),
                              across(_mm_unpackhi_epi8(c10, zero), _mm_unpackhi_epi8(c11, zero), exHigh),
                              HighWeights(ey));
    return _mm_packus_epi16(low, high);
}

bool WideRegisters() {
    static const bool wide = SDL_HasAVX2() == SDL_TRUE;
    return wide;
}
#else
// One channel (at shift) of the mix of four pixels.
Uint32 MixChannel(Uint32 c00, Uint32 c01, Uint32 c10, Uint32 c11, int ex, int ey, int shift) {
    const int a = static_cast<int>(c00 >> shift & 0xFF), b = static_cast<int>(c01 >> shift & 0xFF);
    const int c = static_cast<int>(c10 >> shift & 0xFF), d = static_cast<int>(c11 >> shift & 0xFF);
    const int top = ((((b - a) * ex) >> 16) + a) & 0xFF;
    const int bottom = ((((d - c) * ex) >> 16) + c) & 0xFF;
    return static_cast<Uint32>(static_cast<Uint8>((((bottom - top) * ey) >> 16) + top)) << shift;
}

Uint32 MixPixel(Uint32 c00, Uint32 c01, Uint32 c10, Uint32 c11, int ex, int ey) {
    return MixChannel(c00, c01, c10, c11, ex, ey, 24) | MixChannel(c00, c01, c10, c11, ex, ey, 16) |
           MixChannel(c00, c01, c10, c11, ex, ey, 8) | MixChannel(c00, c01, c10, c11, ex, ey, 0);
}
#endif

// The source pixel at the left of the pair a trace reads (the right one when mirrored).
const Uint32* PairAt(const TurnWalk& walk, int sx, int sy) {
    const int col = walk.mirrored ? walk.lastCol - (sx >> 16) : sx >> 16;
    return walk.pixels + static_cast<ptrdiff_t>(sy >> 16) * walk.pitch + col;
}

Uint32 TurnedPixel(const TurnWalk& walk) {
    const Uint32* top = PairAt(walk, walk.sx, walk.sy);
    const Uint32* bottom = top + walk.pitch;
    Uint32 c00 = top[0], c01 = top[1], c10 = bottom[0], c11 = bottom[1];
    // Four equal pixels mix to that pixel: each step adds (0 * weight) >> 16
    // = 0 to a channel already within 0..255.
    if (c00 == c01 && c00 == c10 && c00 == c11) return c00;
    if (walk.mirrored) {
        std::swap(c00, c01);
        std::swap(c10, c11);
    }
    return MixPixel(c00, c01, c10, c11, walk.sx & 0xFFFF, walk.sy & 0xFFFF);
}

}  // namespace

#ifdef __SSE2__
int TurnFilteredFours(TurnWalk& walk, Uint32* out, int count) {
    const __m128i acrossSteps = _mm_setr_epi32(0, walk.dx, 2 * walk.dx, 3 * walk.dx);
    const __m128i downSteps = _mm_setr_epi32(0, walk.dy, 2 * walk.dy, 3 * walk.dy);
    const __m128i fraction = _mm_set1_epi32(0xFFFF);
    int i = 0;
    for (; i + 4 <= count; i += 4, walk.sx += 4 * walk.dx, walk.sy += 4 * walk.dy) {
        // Each trace's two pairs of pixels, the top pair and the one below it.
        __m128i top[4], bottom[4];
        for (int k = 0; k < 4; ++k) {
            const Uint32* pair = PairAt(walk, walk.sx + k * walk.dx, walk.sy + k * walk.dy);
            top[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair));
            bottom[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair + walk.pitch));
        }
        // Gathered by place in the pair: the first pixels of the four, then the second.
        auto firsts = [](const __m128i (&p)[4]) {
            return _mm_unpacklo_epi64(_mm_unpacklo_epi32(p[0], p[1]), _mm_unpacklo_epi32(p[2], p[3]));
        };
        auto seconds = [](const __m128i (&p)[4]) {
            return _mm_unpackhi_epi64(_mm_unpacklo_epi32(p[0], p[1]), _mm_unpacklo_epi32(p[2], p[3]));
        };
        __m128i c00 = firsts(top), c01 = seconds(top), c10 = firsts(bottom), c11 = seconds(bottom);
        if (walk.mirrored) {
            std::swap(c00, c01);
            std::swap(c10, c11);
        }
        const __m128i ex = _mm_and_si128(_mm_add_epi32(_mm_set1_epi32(walk.sx), acrossSteps), fraction);
        const __m128i ey = _mm_and_si128(_mm_add_epi32(_mm_set1_epi32(walk.sy), downSteps), fraction);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), MixFour(c00, c01, c10, c11, ex, ey));
    }
    return i;
}
#else
int TurnFilteredFours(TurnWalk&, Uint32*, int) { return 0; }
#endif

void KeepWithin(int from, int step, int low, int high, int& first, int& last) {
    // The smallest x with x * divisor >= a, for a divisor above 0.
    auto ceilDiv = [](int a, int divisor) { return a >= 0 ? (a + divisor - 1) / divisor : -(-a / divisor); };
    if (step > 0) {
        first = std::max(first, ceilDiv(low - from, step));
        last = std::min(last, ceilDiv(high - from, step));
    } else if (step < 0) {
        // from - x * |step| falls below high once x * |step| > from - high.
        first = std::max(first, ceilDiv(from - high + 1, -step));
        last = std::min(last, ceilDiv(from - low + 1, -step));
    } else if (from < low || from >= high) {
        last = first;
    }
}

void TurnFilteredRow(TurnWalk& walk, Uint32* out, int count) {
    int i = 0;
#ifdef __SSE2__
    if (WideRegisters()) i = TurnFilteredEights(walk, out, count);
    i += TurnFilteredFours(walk, out + i, count - i);
#endif
    for (; i < count; ++i, walk.sx += walk.dx, walk.sy += walk.dy) out[i] = TurnedPixel(walk);
}

}  // namespace kit::detail
