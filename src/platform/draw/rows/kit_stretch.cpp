// The bilinear stretch of a picture's part, pixel for pixel the stretch the
// software renderer makes with SSE2: each target pixel's centre traced back
// in 16.16 fixed point, weights in 1/128, the two source rows mixed down
// first (16-bit sums, not cut) and the two columns then across, cut once at
// the end. The renderer does all of it for every target pixel; here each
// column's source and weights are worked out once per stretch, and each
// target row mixes its two source rows down once per source column, so a
// target pixel only mixes across; mirrored, the columns are simply taken in
// the other order. Registers take what they can (eight at a time where the
// machine has AVX2, then four with SSE2) and the plain arithmetic the rest:
// all of it without SSE2 (the browser build), so the pixels are the same there,
// where the renderer's own plain stretch, cutting the rows' mix to bytes, differs.
#include "platform/draw/rows/kit_rows.hpp"
#include "platform/draw/rows/kit_stretch_wide.hpp"

#include <algorithm>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kit::detail {
namespace {

// The renderer's own stretch, its rows then read backwards when mirrored.
bool RenderersStretch(SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h, bool mirrored) {
    SDL_Rect to{0, 0, w, h};
    if (SDL_SoftStretchLinear(src, &part, dst, &to) != 0) return false;
    for (int y = 0; mirrored && y < h; ++y) {
        Uint32* row = static_cast<Uint32*>(dst->pixels) + static_cast<ptrdiff_t>(y) * (dst->pitch / 4);
        std::reverse(row, row + w);
    }
    return true;
}

int SourceIndex(int fixed) { return static_cast<int>(static_cast<Uint32>(fixed) >> 16); }
int Weight(int fixed) {
    return static_cast<int>(static_cast<Uint32>(fixed >> (16 - kStretchWeightBits)) & (kStretchWeightOne - 1));
}

// Where target pixel i of n reads from a source of m pixels: the index of
// the first of the two pixels it mixes and the second one's weight. Target
// pixels whose centre falls before the first source centre take the first
// pixel, those past the last but one take the last.
struct Taps {
    std::vector<int> index;
    std::vector<int> weight;

    void Plan(int m, int n) {
        index.resize(static_cast<size_t>(n));
        weight.resize(static_cast<size_t>(n));
        const int step = static_cast<int>((static_cast<Uint32>(m) << 16) / static_cast<Uint32>(n));
        const Sint64 half = static_cast<Sint64>(step) * 0x8000;
        int fixed = static_cast<int>((half + 0x8000) >> 16) - 0x8000;
        for (int i = 0; i < n; ++i, fixed += step) {
            if (fixed < 0) {
                index[static_cast<size_t>(i)] = 0;
                weight[static_cast<size_t>(i)] = 0;
            } else if (SourceIndex(fixed) > m - 2) {
                index[static_cast<size_t>(i)] = m - 2;
                weight[static_cast<size_t>(i)] = kStretchWeightOne;
            } else {
                index[static_cast<size_t>(i)] = SourceIndex(fixed);
                weight[static_cast<size_t>(i)] = Weight(fixed);
            }
        }
    }
};

// MixDownWide one column at a time, channel by channel.
void MixDownPlain(const Uint32* top, const Uint32* bottom, int weight, Uint16* down, int count) {
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 4; ++c) {
            const int shift = 8 * c;
            down[4 * i + c] = static_cast<Uint16>((top[i] >> shift & 0xFF) * (kStretchWeightOne - weight) +
                                                  (bottom[i] >> shift & 0xFF) * weight);
        }
    }
}

// MixAcrossWide one pixel at a time, channel by channel (the sums never pass 255).
void MixAcrossPlain(const Uint16* down, const ptrdiff_t* from, const Uint32* across, Uint32* out, int count) {
    for (int x = 0; x < count; ++x) {
        const Uint16* left = down + 4 * from[x];
        const Uint32 leftWeight = across[x] & 0xFFFF, rightWeight = across[x] >> 16;
        Uint32 pixel = 0;
        for (int c = 0; c < 4; ++c) {
            pixel |= ((left[c] * leftWeight + left[4 + c] * rightWeight) >> (2 * kStretchWeightBits)) << (8 * c);
        }
        out[x] = pixel;
    }
}

#ifdef __SSE2__
// MixDownWide on 128-bit registers, four columns at a time; returns how many.
int MixDownFours(const Uint32* top, const Uint32* bottom, int weight, Uint16* down, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lower = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i upper = _mm_set1_epi16(static_cast<short>(kStretchWeightOne - weight));
    auto mix = [&](__m128i t, __m128i b) {
        return _mm_add_epi16(_mm_mullo_epi16(t, upper), _mm_mullo_epi16(b, lower));
    };
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
        __m128i* to = reinterpret_cast<__m128i*>(down + 4 * i);
        _mm_storeu_si128(to, mix(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero)));
        _mm_storeu_si128(to + 1, mix(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero)));
    }
    return i;
}

// MixAcrossWide on 128-bit registers, four pixels at a time; returns how many.
int MixAcrossFours(const Uint16* down, const ptrdiff_t* from, const Uint32* across, Uint32* out, int count) {
    auto mix = [&](int x) {
        // Each channel of the left column beside the same channel of the right one.
        const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + 4 * from[x]));
        const __m128i pairs = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));
        const __m128i weights = _mm_set1_epi32(static_cast<int>(across[x]));
        return _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 2 * kStretchWeightBits);
    };
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i low = _mm_packs_epi32(mix(x), mix(x + 1));
        const __m128i high = _mm_packs_epi32(mix(x + 2), mix(x + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
    return x;
}

bool WideRegisters() {
    static const bool wide = SDL_HasAVX2() == SDL_TRUE;
    return wide;
}
#else
int MixDownFours(const Uint32*, const Uint32*, int, Uint16*, int) { return 0; }
int MixAcrossFours(const Uint16*, const ptrdiff_t*, const Uint32*, Uint32*, int) { return 0; }
bool WideRegisters() { return false; }
#endif

}  // namespace

bool StretchLinearOn(bool wide, SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h,
                     bool mirrored) {
    if (part.w < 2 || w <= 0 || h <= 0 || part.w > 0xFFFF || part.h > 0xFFFF || w > 0xFFFF || h > 0xFFFF) {
        return RenderersStretch(src, part, dst, w, h, mirrored);
    }
    static Taps columns, rows;
    static std::vector<ptrdiff_t> from;   // each target column's pair of mixed-down columns
    static std::vector<Uint32> across;    // each target column's left and right weights, as one lane pair
    static std::vector<Uint16> down;      // the mixed-down columns of one target row
    columns.Plan(part.w, w);
    rows.Plan(part.h, h);
    // Only the source columns from the first target column's left one to the
    // last one's right one are read.
    const int first = columns.index.front();
    const int used = columns.index.back() + 2 - first;
    from.resize(static_cast<size_t>(w));
    across.resize(static_cast<size_t>(w));
    down.resize(static_cast<size_t>(used) * 4);
    for (int x = 0; x < w; ++x) {
        from[static_cast<size_t>(x)] = columns.index[static_cast<size_t>(x)] - first;
        const Uint32 right = static_cast<Uint32>(columns.weight[static_cast<size_t>(x)]);
        across[static_cast<size_t>(x)] = right << 16 | (kStretchWeightOne - right);
    }
    // Mirrored, target column x takes what column w - 1 - x would.
    if (mirrored) {
        std::reverse(from.begin(), from.end());
        std::reverse(across.begin(), across.end());
    }
    const int srcPitch = src->pitch / 4, dstPitch = dst->pitch / 4;
    const Uint32* corner =
        static_cast<const Uint32*>(src->pixels) + static_cast<ptrdiff_t>(part.y) * srcPitch + part.x + first;
    for (int y = 0; y < h; ++y) {
        // The second row counts only with a weight: rows before the first
        // source centre or past the last one read their end row alone.
        const int rowWeight = rows.weight[static_cast<size_t>(y)];
        const int weight = rowWeight == kStretchWeightOne ? 0 : rowWeight;
        const int top = rows.index[static_cast<size_t>(y)] + (rowWeight == kStretchWeightOne ? 1 : 0);
        const Uint32* row0 = corner + static_cast<ptrdiff_t>(top) * srcPitch;
        const Uint32* row1 = weight != 0 ? row0 + srcPitch : row0;
        int mixed = wide ? MixDownWide(row0, row1, weight, down.data(), used) : 0;
        mixed += MixDownFours(row0 + mixed, row1 + mixed, weight, down.data() + 4 * mixed, used - mixed);
        MixDownPlain(row0 + mixed, row1 + mixed, weight, down.data() + 4 * mixed, used - mixed);
        Uint32* out = static_cast<Uint32*>(dst->pixels) + static_cast<ptrdiff_t>(y) * dstPitch;
        int done = wide ? MixAcrossWide(down.data(), from.data(), across.data(), out, w) : 0;
        done += MixAcrossFours(down.data(), from.data() + done, across.data() + done, out + done, w - done);
        MixAcrossPlain(down.data(), from.data() + done, across.data() + done, out + done, w - done);
    }
    return true;
}

bool StretchLinear(SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h, bool mirrored) {
    return StretchLinearOn(WideRegisters(), src, part, dst, w, h, mirrored);
}

}  // namespace kit::detail
