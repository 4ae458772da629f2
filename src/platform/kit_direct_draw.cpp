// Drawing straight into the back buffer: the same arithmetic as the
// software renderer's blitters, without its per-call set-up, so the frame
// picture's partly transparent panel and its opaque border cost a plain loop.
#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/kit_state.hpp"

namespace kit::detail {
namespace {

Uint32* PixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch) + x;
}

const Uint32* PixelAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                           static_cast<ptrdiff_t>(y) * s->pitch) + x;
}

// The renderer's blend of one ARGB pixel with its own alpha over another:
// every channel, alpha included, is source * a / 256 + destination * (255 - a)
// / 256, each product cut to a whole number; alpha 255 copies the colour and
// keeps the destination's alpha, alpha 0 leaves the destination.
Uint32 BlendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 0xFF) return (s & 0xFFFFFFu) | (d & 0xFF000000u);
    const Uint32 rest = 0xFF - a;
    auto channel = [&](int shift, Uint32 sourceFactor) {
        return (((s >> shift & 0xFFu) * sourceFactor >> 8) + ((d >> shift & 0xFFu) * rest >> 8)) << shift;
    };
    return channel(24, 0xFF) | channel(16, a) | channel(8, a) | channel(0, a);
}

// Clips a w x h block placed at (x, y) to the surface; false when nothing is left.
bool ClipBlock(const SDL_Surface* dst, int& x, int& y, SDL_Rect& from) {
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = std::min(from.w, dst->w - x), bottom = std::min(from.h, dst->h - y);
    if (right <= left || bottom <= top) return false;
    from = SDL_Rect{from.x + left, from.y + top, right - left, bottom - top};
    x += left;
    y += top;
    return true;
}

#ifdef __SSE2__
// BlendPixel on four pixels at once: each channel widened to 16 bits, so
// every product stays whole before its cut to 8 bits, exactly as above.
__m128i BlendFour(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(0xFF);
    auto half = [&](__m128i s16, __m128i d16) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        const __m128i sourceFactor = _mm_or_si128(a, alphaLanes);
        const __m128i rest = _mm_xor_si128(a, full);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, sourceFactor), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d16, rest), 8));
    };
    const __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                           half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i solid = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(0xFF));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i copied = _mm_or_si128(_mm_andnot_si128(alphaMask, s), _mm_and_si128(alphaMask, d));
    __m128i out = _mm_or_si128(_mm_and_si128(solid, copied), _mm_andnot_si128(solid, mixed));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
}
#endif

void BlendRow(const Uint32* in, Uint32* out, int count) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), BlendFour(s, d));
    }
#endif
    for (; i < count; ++i) out[i] = BlendPixel(in[i], out[i]);
}

// The renderer's additive blit with the alpha modulated: the source alpha
// times the modulation / 255, each colour times that alpha / 255 (whole
// numbers), added to the destination and held at 255; the destination keeps
// its alpha. A pixel left clear adds nothing. (c * 255 / 255 is c, so the
// blitter's skip of the multiply at alpha 255 changes nothing.)
Uint32 AddPixel(Uint32 s, Uint32 d, Uint32 alphaMod) {
    const Uint32 a = (s >> 24) * alphaMod / 255;
    auto channel = [&](int shift) {
        return std::min<Uint32>(0xFF, (s >> shift & 0xFFu) * a / 255 + (d >> shift & 0xFFu)) << shift;
    };
    return (d & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

#ifdef __SSE2__
// x / 255 for 0 <= x <= 255 * 255, in each 16-bit lane.
__m128i DivideBy255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// AddPixel on four pixels at once.
__m128i AddFour(__m128i s, __m128i d, __m128i alphaMod) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = DivideBy255(_mm_mullo_epi16(_mm_srli_epi32(s, 24), alphaMod));  // one per 32-bit lane
    // Each pixel's alpha in the four 16-bit lanes of its channels.
    const __m128i doubled = _mm_unpacklo_epi16(_mm_packs_epi32(alpha, alpha), _mm_packs_epi32(alpha, alpha));
    auto scaled = [](__m128i c16, __m128i a16) { return DivideBy255(_mm_mullo_epi16(c16, a16)); };
    const __m128i colour = _mm_packus_epi16(scaled(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi32(doubled, doubled)),
                                            scaled(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi32(doubled, doubled)));
    return _mm_adds_epu8(d, _mm_and_si128(colour, _mm_set1_epi32(0x00FFFFFF)));
}
#endif

void AddRow(const Uint32* in, Uint32* out, int count, Uint32 alphaMod) {
    int i = 0;
#ifdef __SSE2__
    const __m128i mod = _mm_set1_epi32(static_cast<int>(alphaMod));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128())) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), AddFour(s, d, mod));
    }
#endif
    for (; i < count; ++i) {
        if (in[i] >> 24 != 0) out[i] = AddPixel(in[i], out[i], alphaMod);
    }
}

}  // namespace

SDL_Surface* DirectTarget() {
    auto& s = State();
    if (!s.backSurface || !s.renderer || SDL_GetRenderTarget(s.renderer) != nullptr) return nullptr;
    if (SDL_RenderIsClipEnabled(s.renderer)) return nullptr;
    SDL_Rect viewport;
    SDL_RenderGetViewport(s.renderer, &viewport);
    if (viewport.x != 0 || viewport.y != 0 || viewport.w != s.backSurface->w ||
        viewport.h != s.backSurface->h) {
        return nullptr;
    }
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(s.renderer, &scaleX, &scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f) return nullptr;
    SDL_RenderFlush(s.renderer);  // what the renderer still holds goes first
    return s.backSurface;
}

void CopyBlock(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y) {
    if (!ClipBlock(dst, x, y, from)) return;
    for (int row = 0; row < from.h; ++row) {
        std::memcpy(PixelAt(dst, x, y + row), PixelAt(src, from.x, from.y + row),
                    static_cast<size_t>(from.w) * sizeof(Uint32));
    }
}

void BlendBlock(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y) {
    if (!ClipBlock(dst, x, y, from)) return;
    for (int row = 0; row < from.h; ++row) BlendRow(PixelAt(src, from.x, from.y + row), PixelAt(dst, x, y + row), from.w);
}

void AddBlock(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, Uint8 alphaMod) {
    if (!ClipBlock(dst, x, y, from)) return;
    for (int row = 0; row < from.h; ++row) AddRow(PixelAt(src, from.x, from.y + row), PixelAt(dst, x, y + row), from.w, alphaMod);
}

}  // namespace kit::detail
