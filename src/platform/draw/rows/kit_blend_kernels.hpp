// The blitters' pixel arithmetic on a vector register of pixels, written once
// for 128-bit (SSE2, four pixels) and 256-bit (AVX2, eight pixels)
// registers. Each source file that includes this compiles it for its own
// instruction set; everything here sits in an unnamed namespace so that the
// two compilations never stand in for each other.
//
// Each channel is widened to a 16-bit lane, so every product stays whole
// before it is cut to 8 bits, exactly as the plain arithmetic in
// kit_blend_rows.cpp does it.
#pragma once

#ifdef __SSE2__

#include <SDL.h>
#include <immintrin.h>

#include "platform/draw/rows/kit_rows.hpp"

namespace kit::detail {
namespace {

inline __m128i Zero(__m128i) { return _mm_setzero_si128(); }
inline __m128i Splat16(__m128i, int x) { return _mm_set1_epi16(static_cast<short>(x)); }
inline __m128i Splat32(__m128i, Uint32 x) { return _mm_set1_epi32(static_cast<int>(x)); }
inline __m128i Splat64(__m128i, Uint64 x) { return _mm_set1_epi64x(static_cast<long long>(x)); }
inline __m128i LoadPixels(__m128i, const Uint32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void StorePixels(Uint32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Unpacklo8(__m128i a, __m128i b) { return _mm_unpacklo_epi8(a, b); }
inline __m128i Unpackhi8(__m128i a, __m128i b) { return _mm_unpackhi_epi8(a, b); }
inline __m128i PackUnsigned16(__m128i a, __m128i b) { return _mm_packus_epi16(a, b); }
inline __m128i Add16(__m128i a, __m128i b) { return _mm_add_epi16(a, b); }
inline __m128i Subtract16(__m128i a, __m128i b) { return _mm_sub_epi16(a, b); }
inline __m128i Multiply16(__m128i a, __m128i b) { return _mm_mullo_epi16(a, b); }
inline __m128i ShiftRight16(__m128i a, int n) { return _mm_srli_epi16(a, n); }
inline __m128i ShiftRight32(__m128i a, int n) { return _mm_srli_epi32(a, n); }
inline __m128i Equal32(__m128i a, __m128i b) { return _mm_cmpeq_epi32(a, b); }
inline __m128i AddSaturated8(__m128i a, __m128i b) { return _mm_adds_epu8(a, b); }
inline __m128i Or(__m128i a, __m128i b) { return _mm_or_si128(a, b); }
inline __m128i And(__m128i a, __m128i b) { return _mm_and_si128(a, b); }
inline __m128i AndNot(__m128i a, __m128i b) { return _mm_andnot_si128(a, b); }
inline __m128i Xor(__m128i a, __m128i b) { return _mm_xor_si128(a, b); }
inline __m128i SpreadAlpha(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }
inline bool AllOnes(__m128i v) { return _mm_movemask_epi8(v) == 0xFFFF; }

#ifdef __AVX2__
inline __m256i Zero(__m256i) { return _mm256_setzero_si256(); }
inline __m256i Splat16(__m256i, int x) { return _mm256_set1_epi16(static_cast<short>(x)); }
inline __m256i Splat32(__m256i, Uint32 x) { return _mm256_set1_epi32(static_cast<int>(x)); }
inline __m256i Splat64(__m256i, Uint64 x) { return _mm256_set1_epi64x(static_cast<long long>(x)); }
inline __m256i LoadPixels(__m256i, const Uint32* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void StorePixels(Uint32* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
inline __m256i Unpacklo8(__m256i a, __m256i b) { return _mm256_unpacklo_epi8(a, b); }
inline __m256i Unpackhi8(__m256i a, __m256i b) { return _mm256_unpackhi_epi8(a, b); }
inline __m256i PackUnsigned16(__m256i a, __m256i b) { return _mm256_packus_epi16(a, b); }
inline __m256i Add16(__m256i a, __m256i b) { return _mm256_add_epi16(a, b); }
inline __m256i Subtract16(__m256i a, __m256i b) { return _mm256_sub_epi16(a, b); }
inline __m256i Multiply16(__m256i a, __m256i b) { return _mm256_mullo_epi16(a, b); }
inline __m256i ShiftRight16(__m256i a, int n) { return _mm256_srli_epi16(a, n); }
inline __m256i ShiftRight32(__m256i a, int n) { return _mm256_srli_epi32(a, n); }
inline __m256i Equal32(__m256i a, __m256i b) { return _mm256_cmpeq_epi32(a, b); }
inline __m256i AddSaturated8(__m256i a, __m256i b) { return _mm256_adds_epu8(a, b); }
inline __m256i Or(__m256i a, __m256i b) { return _mm256_or_si256(a, b); }
inline __m256i And(__m256i a, __m256i b) { return _mm256_and_si256(a, b); }
inline __m256i AndNot(__m256i a, __m256i b) { return _mm256_andnot_si256(a, b); }
inline __m256i Xor(__m256i a, __m256i b) { return _mm256_xor_si256(a, b); }
inline __m256i SpreadAlpha(__m256i v) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xFF), 0xFF); }
inline bool AllOnes(__m256i v) { return static_cast<Uint32>(_mm256_movemask_epi8(v)) == 0xFFFFFFFFu; }
#endif

// The pixels in a register, and each register's pixels widened to 16-bit
// lanes (blue, green, red, alpha per pixel) and back.
template <typename V>
constexpr int kPixelsIn = static_cast<int>(sizeof(V) / sizeof(Uint32));

template <typename V>
V Low(V v) { return Unpacklo8(v, Zero(v)); }
template <typename V>
V High(V v) { return Unpackhi8(v, Zero(v)); }

// The alpha lane of every pixel at 255, the others 0.
template <typename V>
V AlphaLanes(V like) { return Splat64(like, Uint64{0xFF} << 48); }

template <typename V>
V ModulationLanes(V like, const Modulation& m) {
    return Splat64(like, Uint64{m.a} << 48 | Uint64{m.r} << 32 | Uint64{m.g} << 16 | Uint64{m.b});
}

// x / 255 for 0 <= x <= 255 * 255, in each 16-bit lane.
template <typename V>
V DivideBy255(V x) {
    return ShiftRight16(Add16(Add16(x, Splat16(x, 1)), ShiftRight16(x, 8)), 8);
}

// a * b / 255 in each lane, both at most 255.
template <typename V>
V Scale255(V a, V b) { return DivideBy255(Multiply16(a, b)); }

template <typename V>
bool AllClear(V s) { return AllOnes(Equal32(ShiftRight32(s, 24), Zero(s))); }

template <typename V>
bool AllSolid(V s) { return AllOnes(Equal32(ShiftRight32(s, 24), Splat32(s, 0xFF))); }

// The alpha blitter (BlendPixel).
template <typename V>
V BlendPixels(V s, V d) {
    const V full = Splat16(s, 0xFF);
    auto half = [&](V s16, V d16) {
        const V a = SpreadAlpha(s16);
        return Add16(ShiftRight16(Multiply16(s16, Or(a, AlphaLanes(s))), 8),
                     ShiftRight16(Multiply16(d16, Xor(a, full)), 8));
    };
    const V mixed = PackUnsigned16(half(Low(s), Low(d)), half(High(s), High(d)));
    const V alpha = ShiftRight32(s, 24);
    const V clear = Equal32(alpha, Zero(s));
    const V solid = Equal32(alpha, Splat32(s, 0xFF));
    const V out = Or(And(solid, s), AndNot(solid, mixed));
    return Or(And(clear, d), AndNot(clear, out));
}

// The alpha blitter on pixels known to be partly transparent, from their
// premultiplied form (PremultiplyPixel): the source's share is already worked
// out, and the destination's is (255 - a) = 254 - the premultiplied alpha.
template <typename V>
V BlendPremultipliedPixels(V q, V d) {
    const V most = Splat16(q, 254);
    auto half = [&](V q16, V d16) {
        return Add16(q16, ShiftRight16(Multiply16(d16, Subtract16(most, SpreadAlpha(q16))), 8));
    };
    return PackUnsigned16(half(Low(q), Low(d)), half(High(q), High(d)));
}

// The generated blitters' blend (GenericBlendPixel).
template <typename V>
V GenericBlendPixels(V s, V d, V modulation) {
    const V full = Splat16(s, 0xFF);
    auto half = [&](V s16, V d16) {
        s16 = Scale255(s16, modulation);
        const V a = SpreadAlpha(s16);
        s16 = Scale255(s16, Or(a, AlphaLanes(s)));
        return Add16(s16, Scale255(d16, Xor(a, full)));
    };
    return PackUnsigned16(half(Low(s), Low(d)), half(High(s), High(d)));
}

// The additive blitter (AddPixel). Unmodulated, its first step is
// x * 255 / 255, which gives x back for every x in 0..255, so it is left out.
template <typename V, bool kModulated>
V AddPixels(V s, V d, V modulation) {
    auto half = [&](V s16) {
        if constexpr (kModulated) s16 = Scale255(s16, modulation);
        return Scale255(s16, SpreadAlpha(s16));
    };
    const V colour = And(PackUnsigned16(half(Low(s)), half(High(s))), Splat32(s, 0x00FFFFFFu));
    return AddSaturated8(d, colour);
}

// The modulating copy (ModulatePixel).
template <typename V>
V ModulatePixels(V s, V modulation) {
    return PackUnsigned16(Scale255(Low(s), modulation), Scale255(High(s), modulation));
}

// The last few pixels of a row (fewer than a register holds) in one more
// register, read and written under a mask: 256-bit registers only (AVX2 has
// masked loads and stores); on 128-bit ones the caller does them one by one.
// The lanes past the row read as clear pixels and are never written.
template <typename Kernel>
int Tail(__m128i, const Uint32*, Uint32*, int, bool, Kernel) {
    return 0;
}

#ifdef __AVX2__
template <typename Kernel>
int Tail(__m256i, const Uint32* in, Uint32* out, int count, bool skipClear, Kernel kernel) {
    if (count <= 0) return 0;
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(in), mask);
    if (skipClear && AllClear(s)) return count;
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(out), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out), mask, kernel(s, d));
    return count;
}
#endif

// The row loops: kernel(source, destination) gives the pixels to store. They
// do as many whole registers as the row holds, and the tail where registers
// can be masked, and return how many pixels that was; the caller does the
// rest. A register of clear source pixels is skipped where blending or adding
// it changes nothing, and one of solid pixels stored as it is where the kernel
// would give it back (a plain blend).
template <typename V, typename Kernel>
int EachRegister(const Uint32* in, Uint32* out, int count, bool skipClear, Kernel kernel,
                 bool copySolid = false) {
    int i = 0;
    for (; i + kPixelsIn<V> <= count; i += kPixelsIn<V>) {
        const V s = LoadPixels(V{}, in + i);
        if (skipClear && AllClear(s)) continue;
        StorePixels(out + i, copySolid && AllSolid(s) ? s : kernel(s, LoadPixels(s, out + i)));
    }
    return i + Tail(V{}, in + i, out + i, count - i, skipClear, kernel);
}

template <typename V>
int BlendRegisters(const Uint32* in, Uint32* out, int count) {
    return EachRegister<V>(in, out, count, true, [](V s, V d) { return BlendPixels(s, d); }, true);
}

template <typename V>
int BlendPremultipliedRegisters(const Uint32* in, Uint32* out, int count) {
    return EachRegister<V>(in, out, count, false, [](V q, V d) { return BlendPremultipliedPixels(q, d); });
}

template <typename V>
int GenericBlendRegisters(const Uint32* in, Uint32* out, int count, const Modulation& m) {
    const V modulation = ModulationLanes(V{}, m);
    return EachRegister<V>(in, out, count, true, [&](V s, V d) { return GenericBlendPixels(s, d, modulation); });
}

template <typename V>
int AddRegisters(const Uint32* in, Uint32* out, int count, const Modulation& m) {
    const V modulation = ModulationLanes(V{}, m);
    if ((m.r & m.g & m.b & m.a) == 0xFF) {
        return EachRegister<V>(in, out, count, true,
                               [&](V s, V d) { return AddPixels<V, false>(s, d, modulation); });
    }
    return EachRegister<V>(in, out, count, true, [&](V s, V d) { return AddPixels<V, true>(s, d, modulation); });
}

template <typename V>
int ModulateRegisters(const Uint32* in, Uint32* out, int count, const Modulation& m) {
    const V modulation = ModulationLanes(V{}, m);
    return EachRegister<V>(in, out, count, false, [&](V s, V) { return ModulatePixels(s, modulation); });
}

}  // namespace
}  // namespace kit::detail

#endif
