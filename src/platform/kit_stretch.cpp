// The bilinear stretch of a picture's part, pixel for pixel the stretch the
// software renderer makes with SSE2 (each target pixel's centre traced back
// in 16.16 fixed point, weights in 1/128, the column pair mixed down first and
// then across, cut once at the end), but with each column's source and
// weights worked out once per stretch instead of once per pixel, and four
// pixels stored at a time. Elsewhere the renderer's own stretch does it.
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/kit_state.hpp"

namespace kit::detail {

#ifdef __SSE2__
namespace {

constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;

int SourceIndex(int fixed) { return static_cast<int>(static_cast<Uint32>(fixed) >> 16); }
int Weight(int fixed) { return static_cast<int>(static_cast<Uint32>(fixed >> (16 - kWeightBits)) & (kWeightOne - 1)); }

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
                weight[static_cast<size_t>(i)] = kWeightOne;
            } else {
                index[static_cast<size_t>(i)] = SourceIndex(fixed);
                weight[static_cast<size_t>(i)] = Weight(fixed);
            }
        }
    }
};

// One target pixel from the two source pixels at each of two rows (row
// weights in the 16-bit lanes of down0 and down1), as four 32-bit channel
// sums before the final cut.
__m128i MixPixel(const Uint32* row0, const Uint32* row1, __m128i down0, __m128i down1, __m128i across) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1)), zero);
    const __m128i down = _mm_add_epi16(_mm_mullo_epi16(top, down0), _mm_mullo_epi16(bottom, down1));
    // Each channel of the left pixel beside the same channel of the right one.
    const __m128i pairs = _mm_unpacklo_epi16(down, _mm_srli_si128(down, 8));
    return _mm_srli_epi32(_mm_madd_epi16(pairs, across), 2 * kWeightBits);
}

}  // namespace

bool StretchLinear(SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h) {
    if (part.w < 2 || w <= 0 || h <= 0 || part.w > 0xFFFF || part.h > 0xFFFF || w > 0xFFFF || h > 0xFFFF) {
        SDL_Rect to{0, 0, w, h};
        return SDL_SoftStretchLinear(src, &part, dst, &to) == 0;
    }
    static Taps columns, rows;
    static std::vector<Uint32> across;  // each column's left and right weights, as one lane pair
    columns.Plan(part.w, w);
    rows.Plan(part.h, h);
    across.resize(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        const Uint32 right = static_cast<Uint32>(columns.weight[static_cast<size_t>(x)]);
        across[static_cast<size_t>(x)] = right << 16 | (kWeightOne - right);
    }
    const int srcPitch = src->pitch / 4, dstPitch = dst->pitch / 4;
    const Uint32* first = static_cast<const Uint32*>(src->pixels) + static_cast<ptrdiff_t>(part.y) * srcPitch + part.x;
    for (int y = 0; y < h; ++y) {
        // The second row counts only with a weight: rows before the first
        // source centre or past the last one read their end row alone.
        const int rowWeight = rows.weight[static_cast<size_t>(y)];
        const int weight = rowWeight == kWeightOne ? 0 : rowWeight;
        const int top = rows.index[static_cast<size_t>(y)] + (rowWeight == kWeightOne ? 1 : 0);
        const Uint32* row0 = first + static_cast<ptrdiff_t>(top) * srcPitch;
        const Uint32* row1 = weight != 0 ? row0 + srcPitch : row0;
        const __m128i down1 = _mm_set1_epi16(static_cast<short>(weight));
        const __m128i down0 = _mm_set1_epi16(static_cast<short>(kWeightOne - weight));
        Uint32* out = static_cast<Uint32*>(dst->pixels) + static_cast<ptrdiff_t>(y) * dstPitch;
        auto mix = [&](int x) {
            const int from = columns.index[static_cast<size_t>(x)];
            const __m128i weights = _mm_set1_epi32(static_cast<int>(across[static_cast<size_t>(x)]));
            return MixPixel(row0 + from, row1 + from, down0, down1, weights);
        };
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            const __m128i low = _mm_packs_epi32(mix(x), mix(x + 1));
            const __m128i high = _mm_packs_epi32(mix(x + 2), mix(x + 3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
        }
        for (; x < w; ++x) {
            const __m128i one = _mm_packs_epi32(mix(x), mix(x));
            out[x] = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(one, one)));
        }
    }
    return true;
}
#else
bool StretchLinear(SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h) {
    SDL_Rect to{0, 0, w, h};
    return SDL_SoftStretchLinear(src, &part, dst, &to) == 0;
}
#endif

}  // namespace kit::detail
