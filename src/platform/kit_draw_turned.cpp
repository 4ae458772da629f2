// Turned, scaled and mirrored draws into the back buffer, by the
// software renderer's own steps: the picture's part stretched to its drawn
// size, turned about its centre (from each target pixel back to the source,
// in 16.16 fixed point, bilinear when filtering is on) and blended in with the
// draw state. The renderer makes new surfaces for each such draw; here the
// stretch comes from the kept stretches and the turn goes into a scratch
// surface that only grows.
#include <algorithm>
#include <cmath>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/kit_state.hpp"

namespace kit::detail {
namespace {

// A block of ARGB pixels inside a surface.
struct Pixels {
    Uint32* data;
    int w, h, pitch;  // pitch in pixels
    Uint32& at(int x, int y) const { return data[static_cast<ptrdiff_t>(y) * pitch + x]; }
};

Pixels PixelsOf(const SDL_Surface* s, const SDL_Rect& part) {
    const int pitch = s->pitch / 4;
    return Pixels{static_cast<Uint32*>(s->pixels) + static_cast<ptrdiff_t>(part.y) * pitch + part.x, part.w, part.h,
                  pitch};
}

// A surface of at least w x h, made again only when it must grow.
SDL_Surface* Scratch(SDL_Surface*& kept, int w, int h) {
    if (kept && kept->w >= w && kept->h >= h) return kept;
    const int newW = std::max(w, kept ? kept->w : 0), newH = std::max(h, kept ? kept->h : 0);
    if (kept) SDL_FreeSurface(kept);
    kept = SDL_CreateRGBSurfaceWithFormat(0, newW, newH, 32, SDL_PIXELFORMAT_ARGB8888);
    return kept;
}

// The columns [begin, end) of one row of the turned picture that the turn
// wrote; the rest of the row was left as it was.
struct RowSpan {
    int begin, end;
};

struct ScratchSurfaces {
    SDL_Surface* turned = nullptr;
    std::vector<RowSpan> spans;  // one per row of the turned picture; only grows
    ~ScratchSurfaces() {
        if (turned) SDL_FreeSurface(turned);
    }
};

ScratchSurfaces& Scratches() {
    static ScratchSurfaces scratches;
    return scratches;
}

// Where the turned picture lands relative to the drawn rectangle, and the
// turn as cosine and sine (the sine negated: the turn is clockwise on screen).
struct TurnedBox {
    SDL_Rect rect;
    double cosine, sine;
    int quarterTurns;  // 0..3 when the angle is a whole number of right angles, else -1
};

// The box through the centres of the four corner pixels turned about centre,
// widened to whole pixels; right angles keep exact sizes and trigonometry.
TurnedBox TurnBox(int w, int h, double degrees, SDL_FPoint centre) {
    const double radians = degrees * (M_PI / 180.0);
    const double sine = std::sin(radians), cosine = std::cos(radians);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const double corners[4][2] = {{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}};
    for (int i = 0; i < 4; ++i) {
        const double dx = corners[i][0] - centre.x, dy = corners[i][1] - centre.y;
        const double x = cosine * dx - sine * dy + centre.x;
        const double y = sine * dx + cosine * dy + centre.y;
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
        minY = i == 0 ? y : std::min(minY, y);
        maxY = i == 0 ? y : std::max(maxY, y);
    }
    TurnedBox box;
    const int left = static_cast<int>(std::floor(minX)), top = static_cast<int>(std::floor(minY));
    box.rect = SDL_Rect{left, top, static_cast<int>(std::ceil(maxX)) - left, static_cast<int>(std::ceil(maxY)) - top};
    box.cosine = cosine;
    box.sine = -sine;
    box.quarterTurns = -1;
    const int quarters = static_cast<int>(degrees / 90);
    if (quarters == degrees / 90) {
        box.quarterTurns = ((quarters % 4) + 4) % 4;
        const bool sideways = box.quarterTurns % 2 == 1;
        box.rect.w = sideways ? h : w;
        box.rect.h = sideways ? w : h;
        box.cosine = sideways ? 0 : box.quarterTurns == 0 ? 1 : -1;
        box.sine = !sideways ? 0 : box.quarterTurns == 1 ? -1 : 1;
    }
    return box;
}

// Right angles: every target pixel is one source pixel, so every row is written whole.
void TurnByQuarters(const Pixels& src, const Pixels& dst, int quarters, bool mirrored, RowSpan* spans) {
    for (int y = 0; y < dst.h; ++y) {
        spans[y] = RowSpan{0, dst.w};
        for (int x = 0; x < dst.w; ++x) {
            int col = x, row = y;
            if (quarters == 1) col = y, row = src.h - 1 - x;
            if (quarters == 2) col = src.w - 1 - x, row = src.h - 1 - y;
            if (quarters == 3) col = src.w - 1 - y, row = x;
            dst.at(x, y) = src.at(mirrored ? src.w - 1 - col : col, row);
        }
    }
}

#ifdef __SSE2__
// (d * weight) >> 16 in each 16-bit lane, d signed, weight 0..65535: the
// signed high product of the weight read as weight - 65536, plus d back when
// it reads negative (masked in rather than branched on: the weights of
// neighbouring pixels fall either side of one half at random).
__m128i ScaleByWeight(__m128i d, int weight) {
    const __m128i weights = _mm_set1_epi16(static_cast<short>(weight));
    return _mm_add_epi16(_mm_mulhi_epi16(d, weights), _mm_and_si128(d, _mm_srai_epi16(weights, 15)));
}

// The bilinear mix of four pixels, weights in 1/65536: across each row
// first (both rows at once), then down, each step cut as in whole numbers.
Uint32 MixPixel(Uint32 c00, Uint32 c01, Uint32 c10, Uint32 c11, int ex, int ey) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i left = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(c10), static_cast<int>(c00)), zero);
    const __m128i right = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(c11), static_cast<int>(c01)), zero);
    const __m128i rows = _mm_and_si128(_mm_add_epi16(ScaleByWeight(_mm_sub_epi16(right, left), ex), left),
                                       _mm_set1_epi16(0xFF));
    const __m128i bottom = _mm_unpackhi_epi64(rows, rows);
    const __m128i mixed = _mm_add_epi16(ScaleByWeight(_mm_sub_epi16(bottom, rows), ey), rows);
    return static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
}

// (d * weight) >> 16 as above, with a weight of its own in each lane.
__m128i ScaleByWeights(__m128i d, __m128i weights) {
    return _mm_add_epi16(_mm_mulhi_epi16(d, weights), _mm_and_si128(d, _mm_srai_epi16(weights, 15)));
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

// The four source pixels around one trace, already in left-to-right order
// for the mix; a trace outside the source reads four clear pixels, which mix
// to clear.
struct Square {
    Uint32 c00, c01, c10, c11;
};

Square SquareAt(const Pixels& src, int sx, int sy, bool mirrored) {
    static const Uint32 kClear[2] = {0, 0};
    int col = sx >> 16;
    const int row = sy >> 16;
    if (mirrored) col = src.w - 1 - col;
    const bool inside = col > -1 && row > -1 && col < src.w - 1 && row < src.h - 1;
    const Uint32* top = inside ? &src.at(col, row) : kClear;
    const Uint32* bottom = inside ? top + src.pitch : kClear;
    const int left = mirrored ? 1 : 0;
    return Square{top[left], top[1 - left], bottom[left], bottom[1 - left]};
}

// The filtered turn of one row four target pixels at a time, from x while
// four remain; returns where it stopped, with sx and sy moved on to there.
int TurnFourAtATime(const Pixels& src, Uint32* out, int x, int end, int& sx, int& sy, int cosFixed, int sinFixed,
                    bool mirrored) {
    const __m128i acrossSteps = _mm_setr_epi32(0, cosFixed, 2 * cosFixed, 3 * cosFixed);
    const __m128i downSteps = _mm_setr_epi32(0, sinFixed, 2 * sinFixed, 3 * sinFixed);
    const __m128i fraction = _mm_set1_epi32(0xFFFF);
    for (; x + 4 <= end; x += 4, sx += 4 * cosFixed, sy += 4 * sinFixed) {
        const Square a = SquareAt(src, sx, sy, mirrored);
        const Square b = SquareAt(src, sx + cosFixed, sy + sinFixed, mirrored);
        const Square c = SquareAt(src, sx + 2 * cosFixed, sy + 2 * sinFixed, mirrored);
        const Square d = SquareAt(src, sx + 3 * cosFixed, sy + 3 * sinFixed, mirrored);
        auto lanes = [](Uint32 p0, Uint32 p1, Uint32 p2, Uint32 p3) {
            return _mm_setr_epi32(static_cast<int>(p0), static_cast<int>(p1), static_cast<int>(p2),
                                  static_cast<int>(p3));
        };
        const __m128i ex = _mm_and_si128(_mm_add_epi32(_mm_set1_epi32(sx), acrossSteps), fraction);
        const __m128i ey = _mm_and_si128(_mm_add_epi32(_mm_set1_epi32(sy), downSteps), fraction);
        const __m128i mixed = MixFour(lanes(a.c00, b.c00, c.c00, d.c00), lanes(a.c01, b.c01, c.c01, d.c01),
                                      lanes(a.c10, b.c10, c.c10, d.c10), lanes(a.c11, b.c11, c.c11, d.c11), ex, ey);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), mixed);
    }
    return x;
}
#else
// One channel (at shift) of the bilinear mix of four pixels, weights in 1/65536.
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

// Cuts [begin, end) down to the x for which from + x * step can lie in
// [low, high) (inverse is 1 / step), widened by a pixel each way: the walk
// still checks every pixel, so the cut only has to keep every x that can land
// inside, and the rounding of the division stays well within that pixel.
void KeepWithin(double from, int step, double inverse, double low, double high, double& begin, double& end) {
    if (step == 0) {
        if (from < low || from >= high) end = begin;
        return;
    }
    const double reachLow = (low - from) * inverse, reachHigh = (high - from) * inverse;
    begin = std::max(begin, std::floor(std::min(reachLow, reachHigh)) - 1);
    end = std::min(end, std::ceil(std::max(reachLow, reachHigh)) + 1);
}

// Any other angle: each target pixel's centre traced back into the source in
// 16.16 fixed point; pixels that fall outside are clear. Each row walks only
// the columns whose trace can reach the source, and records them in spans.
void TurnFreely(const Pixels& src, const Pixels& dst, const TurnedBox& box, SDL_FPoint centre, bool mirrored,
                bool smooth, RowSpan* spans) {
    const int sinFixed = static_cast<int>(box.sine * 65536.0), cosFixed = static_cast<int>(box.cosine * 65536.0);
    const int cx = static_cast<int>(centre.x * 65536.0), cy = static_cast<int>(centre.y * 65536.0);
    constexpr int kHalf = 1 << 15;
    // The source columns and rows a trace may land on: filtering reads the
    // pixel to the right and the one below as well.
    const int lastCol = smooth ? src.w - 2 : src.w - 1, lastRow = smooth ? src.h - 2 : src.h - 1;
    const int firstCol = smooth && mirrored ? 1 : 0;
    const int lastColTraced = smooth && mirrored ? lastCol + 1 : lastCol;
    const double acrossLow = firstCol * 65536.0, acrossHigh = (lastColTraced + 1) * 65536.0;
    const double downHigh = (lastRow + 1) * 65536.0;
    const double perCos = cosFixed != 0 ? 1.0 / cosFixed : 0, perSin = sinFixed != 0 ? 1.0 / sinFixed : 0;
    for (int y = 0; y < dst.h; ++y) {
        const double fromX = static_cast<double>(box.rect.x) + 0.5 - centre.x;
        const double fromY = static_cast<double>(box.rect.y) + y + 0.5 - centre.y;
        const int rowX = static_cast<int>((cosFixed * fromX - sinFixed * fromY) + cx - kHalf);
        const int rowY = static_cast<int>((sinFixed * fromX + cosFixed * fromY) + cy - kHalf);
        double begin = 0, end = dst.w;
        KeepWithin(rowX, cosFixed, perCos, acrossLow, acrossHigh, begin, end);
        KeepWithin(rowY, sinFixed, perSin, 0, downHigh, begin, end);
        const int first = static_cast<int>(std::clamp(begin, 0.0, static_cast<double>(dst.w)));
        spans[y] = RowSpan{first, std::max(first, static_cast<int>(std::clamp(end, 0.0, static_cast<double>(dst.w))))};
        Uint32* out = &dst.at(0, y);
        int sx = rowX + first * cosFixed, sy = rowY + first * sinFixed;
        int x = first;
#ifdef __SSE2__
        if (smooth) x = TurnFourAtATime(src, out, x, spans[y].end, sx, sy, cosFixed, sinFixed, mirrored);
#endif
        for (; x < spans[y].end; ++x, sx += cosFixed, sy += sinFixed) {
            int col = sx >> 16;
            const int row = sy >> 16;
            if (smooth) {
                if (mirrored) col = src.w - 1 - col;
                if (col <= -1 || row <= -1 || col >= src.w - 1 || row >= src.h - 1) {
                    out[x] = 0;
                    continue;
                }
                Uint32 c00 = src.at(col, row), c01 = src.at(col + 1, row);
                Uint32 c10 = src.at(col, row + 1), c11 = src.at(col + 1, row + 1);
                // Four equal pixels mix to that pixel: each step adds
                // (0 * weight) >> 16 = 0 to a channel already within 0..255.
                if (c00 == c01 && c00 == c10 && c00 == c11) {
                    out[x] = c00;
                    continue;
                }
                if (mirrored) {
                    std::swap(c00, c01);
                    std::swap(c10, c11);
                }
                const int ex = sx & 0xFFFF, ey = sy & 0xFFFF;
                out[x] = MixPixel(c00, c01, c10, c11, ex, ey);
            } else {
                const bool inside = static_cast<unsigned>(col) < static_cast<unsigned>(src.w) &&
                                    static_cast<unsigned>(row) < static_cast<unsigned>(src.h);
                out[x] = inside ? src.at(mirrored ? src.w - 1 - col : col, row) : 0;
            }
        }
    }
}

// Clears what the turn left unwritten, for a blit that reads the whole picture.
void ClearOutsideSpans(const Pixels& p, const RowSpan* spans) {
    for (int y = 0; y < p.h; ++y) {
        std::fill_n(&p.at(0, y), spans[y].begin, Uint32{0});
        std::fill_n(&p.at(spans[y].end, y), p.w - spans[y].end, Uint32{0});
    }
}

}  // namespace

bool DrawTurnedDirect(const ImageRecord& record, SDL_Texture* keyed, const SDL_FRect& drawn, double degrees,
                      bool mirrored) {
    const Picture& picture = *record.picture;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(keyed, &blend);
    if (!picture.keyedPixels || keyed != picture.keyed || blend == SDL_BLENDMODE_NONE) return false;
    // Neither turned nor mirrored, the renderer draws a scaled copy instead.
    if (!mirrored && static_cast<int>(degrees / 360) == degrees / 360) return false;
    const SDL_Rect target{static_cast<int>(drawn.x), static_cast<int>(drawn.y), static_cast<int>(drawn.w),
                          static_cast<int>(drawn.h)};
    if (target.w <= 0 || target.h <= 0) return false;
    SDL_Surface* screen = DirectTarget();
    if (!screen) return false;
    ScratchSurfaces& scratch = Scratches();

    // The part stretched (or only cut out) to the drawn size, unless it is the
    // whole picture at its own size.
    const SDL_Surface* source = picture.keyedPixels;
    const SDL_Rect& part = record.source;
    SDL_Rect sized{0, 0, source->w, source->h};
    const bool whole = part.x == 0 && part.y == 0 && part.w == source->w && part.h == source->h;
    if (!whole || part.w != target.w || part.h != target.h) {
        source = StretchedPart(picture.keyedPixels, part, target.w, target.h, State().draw.bilinear);
        if (!source) return false;
        sized = SDL_Rect{0, 0, target.w, target.h};
    }

    const SDL_FPoint centre{drawn.w / 2.0f, drawn.h / 2.0f};
    const TurnedBox box = TurnBox(target.w, target.h, degrees, centre);
    SDL_Surface* turned = Scratch(scratch.turned, box.rect.w, box.rect.h);
    if (!turned) return false;
    if (scratch.spans.size() < static_cast<size_t>(box.rect.h)) scratch.spans.resize(static_cast<size_t>(box.rect.h));
    RowSpan* spans = scratch.spans.data();
    const Pixels from = PixelsOf(source, sized);
    const Pixels to = PixelsOf(turned, SDL_Rect{0, 0, box.rect.w, box.rect.h});
    if (box.quarterTurns >= 0) {
        TurnByQuarters(from, to, box.quarterTurns, mirrored, spans);
    } else {
        TurnFreely(from, to, box, centre, mirrored, State().draw.bilinear, spans);
    }

    // Blended in as the texture would be. Adding or blending a clear pixel
    // leaves the screen as it is, so those two walk only the written spans.
    Uint8 alpha = 255, r = 255, g = 255, b = 255;
    SDL_GetTextureAlphaMod(keyed, &alpha);
    SDL_GetTextureColorMod(keyed, &r, &g, &b);
    SDL_Rect turnedPart{0, 0, box.rect.w, box.rect.h};
    SDL_Rect at{target.x + box.rect.x, target.y + box.rect.y, box.rect.w, box.rect.h};
    const bool untinted = (r & g & b) == 0xFF;
    const bool adding = untinted && blend == SDL_BLENDMODE_ADD;
    if (adding || (untinted && blend == SDL_BLENDMODE_BLEND && alpha == 0xFF)) {
        for (int y = 0; y < box.rect.h; ++y) {
            const SDL_Rect written{spans[y].begin, y, spans[y].end - spans[y].begin, 1};
            if (written.w <= 0) continue;
            if (adding) {
                AddBlock(turned, written, screen, at.x + written.x, at.y + y, alpha);
            } else {
                BlendBlock(turned, written, screen, at.x + written.x, at.y + y);
            }
        }
    } else {
        ClearOutsideSpans(to, spans);
        SDL_SetSurfaceBlendMode(turned, blend);
        SDL_SetSurfaceAlphaMod(turned, alpha);
        SDL_SetSurfaceColorMod(turned, r, g, b);
        return SDL_BlitSurface(turned, &turnedPart, screen, &at) == 0;
    }
    return true;
}

}  // namespace kit::detail
