// The bilinear stretch's two passes on 256-bit registers: this file, like the
// blitters' wide rows, is compiled for AVX2 (see CMakeLists.txt), and only
// runs where the machine has it.
#include "platform/draw/rows/kit_stretch_wide.hpp"

#ifdef __AVX2__
#include <immintrin.h>
#endif

namespace kit::detail {

#ifdef __AVX2__
namespace {

// Runs group(i) for i = 0, 8, 16... over count items; a row that does not
// end on a whole group ends with a group overlapping the one before, whose
// items come out the same again. Returns how many items that was: all of
// them, or none where the row is shorter than a group.
template <typename Group>
int InGroupsOfEight(int count, Group group) {
    if (count < 8) return 0;
    int i = 0;
    for (; i + 8 <= count; i += 8) group(i);
    if (i < count) group(count - 8);
    return count;
}

}  // namespace

int MixDownWide(const Uint32* top, const Uint32* bottom, int weight, Uint16* down, int count) {
    // Each channel of the top row beside the same channel of the bottom one,
    // multiplied by their weights and summed in one step. 128 does not fit a
    // signed byte: the top row alone weighs half twice.
    const Uint32 upper = static_cast<Uint32>(weight == 0 ? kStretchWeightOne / 2 : weight);
    const Uint32 lower = static_cast<Uint32>(kStretchWeightOne - upper);
    if (weight == 0) bottom = top;
    const __m256i weights = _mm256_set1_epi16(static_cast<short>(upper << 8 | lower));
    auto mix = [&](int i) {
        // Columns 0 1 4 5 | 2 3 6 7 so that the lanes unpack in order.
        const __m256i t = _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i)), 0xD8);
        const __m256i b =
            _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i)), 0xD8);
        __m256i* to = reinterpret_cast<__m256i*>(down + 4 * i);
        _mm256_storeu_si256(to, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(t, b), weights));
        _mm256_storeu_si256(to + 1, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(t, b), weights));
    };
    return InGroupsOfEight(count, mix);
}

int MixAcrossWide(const Uint16* down, const ptrdiff_t* from, const Uint32* across, Uint32* out, int count) {
    // Each channel of the left column beside the same channel of the right one.
    const __m256i pairs = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15,  //
                                           0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    // Pixels x and x + 4 share a register, so that packing keeps them in order.
    auto mix = [&](int x, __m256i weights) {
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + 4 * from[x]));
        const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + 4 * from[x + 4]));
        const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(left), right, 1);
        return _mm256_srli_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(both, pairs), weights), 2 * kStretchWeightBits);
    };
    auto eight = [&](int x) {
        // Pixels x to x + 3 in the low lane, x + 4 to x + 7 in the high one.
        const __m256i weights = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(across + x));
        const __m256i low = _mm256_packs_epi32(mix(x, _mm256_shuffle_epi32(weights, 0x00)),
                                               mix(x + 1, _mm256_shuffle_epi32(weights, 0x55)));
        const __m256i high = _mm256_packs_epi32(mix(x + 2, _mm256_shuffle_epi32(weights, 0xAA)),
                                                mix(x + 3, _mm256_shuffle_epi32(weights, 0xFF)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi16(low, high));
    };
    return InGroupsOfEight(count, eight);
}
#else
int MixDownWide(const Uint32*, const Uint32*, int, Uint16*, int) { return 0; }
int MixAcrossWide(const Uint16*, const ptrdiff_t*, const Uint32*, Uint32*, int) { return 0; }
#endif

}  // namespace kit::detail
