// The filtered turn's rows eight pixels at a time: this file alone is
// compiled for AVX2 (see CMakeLists.txt), and only runs where the machine has
// it. The eight traces' pixel pairs are gathered straight into registers, a
// trace's top pair beside its bottom pair, so that one register mixes two
// pixels across both rows at once without first sorting the pixels by corner.
#include "platform/draw/rows/kit_turn_rows.hpp"

#include <utility>

#ifdef __AVX2__
#include <immintrin.h>
#endif

namespace kit::detail {

#ifdef __AVX2__
namespace {

// (d * weight) >> 16 in each 16-bit lane, as in the four-pixel rows.
__m256i ScaleByWeights(__m256i d, __m256i weights) {
    return _mm256_add_epi16(_mm256_mulhi_epi16(d, weights), _mm256_and_si256(d, _mm256_srai_epi16(weights, 15)));
}

// Four traces' pairs (top pairs and the pairs below them, one trace per 64
// bits) mixed; the result holds, in 16-bit channels, the four pixels in order.
// weightsX and weightsY hold the four traces' fractions in 32-bit lanes,
// twice over (the same four in both halves).
__m256i MixFourPairs(__m256i top, __m256i bottom, __m256i weightsX, __m256i weightsY, bool mirrored) {
    const __m256i zero = _mm256_setzero_si256(), channel = _mm256_set1_epi16(0xFF);
    // Spreading a trace's fraction over the 16-bit lanes of its half: the
    // even traces (0 and 2) sit in the low 64 bits of each half, the odd ones
    // (1 and 3) in the high 64 bits.
    const __m256i evenSpread = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1,  //
                                                8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9);
    const __m256i oddSpread = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                               12, 13, 12, 13, 12, 13, 12, 13, 12, 13, 12, 13, 12, 13, 12, 13);
    auto mix = [&](__m256i topPairs, __m256i bottomPairs, const __m256i& spread) {
        // One trace per half: its top row's left and right pixels, and its bottom row's.
        __m256i left = _mm256_unpacklo_epi64(topPairs, bottomPairs);
        __m256i right = _mm256_unpackhi_epi64(topPairs, bottomPairs);
        if (mirrored) std::swap(left, right);
        const __m256i ex = _mm256_shuffle_epi8(weightsX, spread), ey = _mm256_shuffle_epi8(weightsY, spread);
        const __m256i rows = _mm256_and_si256(
            _mm256_add_epi16(ScaleByWeights(_mm256_sub_epi16(right, left), ex), left), channel);
        const __m256i below = _mm256_unpackhi_epi64(rows, rows);
        return _mm256_add_epi16(ScaleByWeights(_mm256_sub_epi16(below, rows), ey), rows);
    };
    const __m256i even = mix(_mm256_unpacklo_epi8(top, zero), _mm256_unpacklo_epi8(bottom, zero), evenSpread);
    const __m256i odd = mix(_mm256_unpackhi_epi8(top, zero), _mm256_unpackhi_epi8(bottom, zero), oddSpread);
    return _mm256_unpacklo_epi64(even, odd);
}

}  // namespace

int TurnFilteredEights(TurnWalk& walk, Uint32* out, int count) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i acrossSteps = _mm256_mullo_epi32(steps, _mm256_set1_epi32(walk.dx));
    const __m256i downSteps = _mm256_mullo_epi32(steps, _mm256_set1_epi32(walk.dy));
    const __m256i fraction = _mm256_set1_epi32(0xFFFF), pitch = _mm256_set1_epi32(walk.pitch);
    const __m256i lastCol = _mm256_set1_epi32(walk.lastCol);
    const auto* topRow = reinterpret_cast<const long long*>(walk.pixels);
    const auto* bottomRow = reinterpret_cast<const long long*>(walk.pixels + walk.pitch);
    int i = 0;
    for (; i + 8 <= count; i += 8, walk.sx += 8 * walk.dx, walk.sy += 8 * walk.dy) {
        const __m256i sx = _mm256_add_epi32(_mm256_set1_epi32(walk.sx), acrossSteps);
        const __m256i sy = _mm256_add_epi32(_mm256_set1_epi32(walk.sy), downSteps);
        __m256i col = _mm256_srai_epi32(sx, 16);
        if (walk.mirrored) col = _mm256_sub_epi32(lastCol, col);
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(sy, 16), pitch), col);
        const __m256i ex = _mm256_and_si256(sx, fraction), ey = _mm256_and_si256(sy, fraction);
        auto four = [&](__m128i where, __m128i fx, __m128i fy) {
            return MixFourPairs(_mm256_i32gather_epi64(topRow, where, 4), _mm256_i32gather_epi64(bottomRow, where, 4),
                                _mm256_broadcastsi128_si256(fx), _mm256_broadcastsi128_si256(fy), walk.mirrored);
        };
        const __m256i first = four(_mm256_castsi256_si128(at), _mm256_castsi256_si128(ex), _mm256_castsi256_si128(ey));
        const __m256i second = four(_mm256_extracti128_si256(at, 1), _mm256_extracti128_si256(ex, 1),
                                    _mm256_extracti128_si256(ey, 1));
        // The pack leaves pixels 0 1 4 5 | 2 3 6 7; the permute puts them in order.
        const __m256i packed = _mm256_packus_epi16(first, second);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permute4x64_epi64(packed, 0xD8));
    }
    return i;
}
#else
int TurnFilteredEights(TurnWalk&, Uint32*, int) { return 0; }
#endif

}  // namespace kit::detail
