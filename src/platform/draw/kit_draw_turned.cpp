// Turned, scaled and mirrored draws into the back buffer, by the
// software renderer's own steps: the picture's part stretched to its drawn
// size, turned about its centre (from each target pixel back to the source,
// in 16.16 fixed point, bilinear when filtering is on) and blended in with the
// draw state. The renderer makes new surfaces for each such draw; here the
// stretch comes from the kept stretches, and the turned pictures are kept
// too, for the next draw of the same picture at the same size and angle.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/draw/kit_back_buffer.hpp"
#include "platform/draw/kit_direct_draw.hpp"
#include "platform/draw/kit_kept_surfaces.hpp"
#include "platform/draw/kit_pictures.hpp"
#include "platform/draw/rows/kit_turn_rows.hpp"
#include "platform/kit.hpp"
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

// Where the turned picture lands relative to the drawn rectangle, and the
// turn as cosine and sine (the sine negated: the turn is clockwise on screen).
struct TurnedBox {
    SDL_Rect rect;
    double cosine, sine;
    int quarterTurns;  // 0..3 when the angle is a whole number of right angles, else -1
};

// What a turned picture depends on: the picture's part, its drawn size (the
// centre of the turn is half of it), the angle, the mirroring and the filter.
struct TurnKey {
    std::uint64_t picture = 0;  // the picture's serial; 0: nothing kept
    SDL_Rect part{};
    float w = 0, h = 0;
    double degrees = 0;
    bool mirrored = false, bilinear = false;

    bool operator==(const TurnKey& o) const {
        return picture == o.picture && SDL_RectEquals(&part, &o.part) && w == o.w && h == o.h && degrees == o.degrees &&
               mirrored == o.mirrored && bilinear == o.bilinear;
    }
    size_t Hash() const {
        size_t h = std::hash<std::uint64_t>()(picture);
        for (size_t v : {std::hash<int>()(part.x ^ part.y << 12 ^ part.w << 20), std::hash<float>()(w),
                         std::hash<float>()(this->h), std::hash<double>()(degrees),
                         static_cast<size_t>(mirrored) << 1 | static_cast<size_t>(bilinear)}) {
            h = h * 1099511628211u ^ v;
        }
        return h;
    }
};

// A turned picture: its pixels (written only within spans), the columns each
// row wrote, and where it lands.
struct Turned {
    TurnKey key;
    SDL_Surface* surface = nullptr;  // at least the box's size
    std::vector<RowSpan> spans;      // one per row of the box; only grows
    TurnedBox box{};
};

// Turned pictures are kept for the next draws with the same key: a shot's
// trail draws one picture at one angle at sixty sizes every frame. Small ones
// only (up to 256 x 256), within 32 MB.
KeptSurfaces<Turned, 512>& Pictures() {
    static KeptSurfaces<Turned, 512> pictures(256 * 256, 32u << 20);
    return pictures;
}

// The box through the centres of the four corner pixels turned about centre,
// widened to whole pixels; right angles keep exact sizes and trigonometry.
TurnedBox TurnBox(int w, int h, double degrees, SDL_FPoint centre) {
    const double radians = degrees * (M_PI / 180.0);
    const double sine = kit::Sin(radians), cosine = kit::Cos(radians);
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
        if (quarters == 0 && mirrored) {
            // Upright and mirrored: each row read backwards.
            const Uint32* from = &src.at(0, y);
            std::reverse_copy(from, from + src.w, &dst.at(0, y));
            continue;
        }
        for (int x = 0; x < dst.w; ++x) {
            int col = x, row = y;
            if (quarters == 1) col = y, row = src.h - 1 - x;
            if (quarters == 2) col = src.w - 1 - x, row = src.h - 1 - y;
            if (quarters == 3) col = src.w - 1 - y, row = x;
            dst.at(x, y) = src.at(mirrored ? src.w - 1 - col : col, row);
        }
    }
}

// Any other angle: each target pixel's centre traced back into the source in
// 16.16 fixed point; pixels whose trace falls outside the source are clear.
// The traces of a row move in a straight line, so those inside form one run
// of columns: each row works that run out and writes only it, in spans.
void TurnFreely(const Pixels& src, const Pixels& dst, const TurnedBox& box, SDL_FPoint centre, bool mirrored,
                bool smooth, RowSpan* spans) {
    const int sinFixed = static_cast<int>(box.sine * 65536.0), cosFixed = static_cast<int>(box.cosine * 65536.0);
    const int cx = static_cast<int>(centre.x * 65536.0), cy = static_cast<int>(centre.y * 65536.0);
    constexpr int kHalf = 1 << 15;
    // The source columns and rows a trace may land on: filtering reads the
    // pixel to the right (to the left when mirrored) and the one below as well.
    const int lastCol = smooth ? src.w - 2 : src.w - 1, lastRow = smooth ? src.h - 2 : src.h - 1;
    const int firstCol = smooth && mirrored ? 1 : 0;
    const int lastColTraced = smooth && mirrored ? lastCol + 1 : lastCol;
    const int acrossLow = firstCol * 65536, acrossHigh = (lastColTraced + 1) * 65536;
    const int downHigh = (lastRow + 1) * 65536;
    for (int y = 0; y < dst.h; ++y) {
        const double fromX = static_cast<double>(box.rect.x) + 0.5 - centre.x;
        const double fromY = static_cast<double>(box.rect.y) + y + 0.5 - centre.y;
        const int rowX = static_cast<int>((cosFixed * fromX - sinFixed * fromY) + cx - kHalf);
        const int rowY = static_cast<int>((sinFixed * fromX + cosFixed * fromY) + cy - kHalf);
        // The traces inside the source form one run of columns: those inside
        // both the columns and the rows it may read.
        int first = 0, last = dst.w;
        KeepWithin(rowX, cosFixed, acrossLow, acrossHigh, first, last);
        KeepWithin(rowY, sinFixed, 0, downHigh, first, last);
        if (first >= last) first = last = 0;
        spans[y] = RowSpan{first, last};
        Uint32* out = &dst.at(0, y);
        int sx = rowX + first * cosFixed, sy = rowY + first * sinFixed;
        if (smooth) {
            TurnWalk walk{src.data, src.pitch, src.w - 1, sx, sy, cosFixed, sinFixed, mirrored};
            TurnFilteredRow(walk, out + first, last - first);
            continue;
        }
        for (int x = first; x < last; ++x, sx += cosFixed, sy += sinFixed) {
            const int col = sx >> 16;
            out[x] = src.at(mirrored ? src.w - 1 - col : col, sy >> 16);
        }
    }
}

// The picture's part stretched to the drawn size (unless it is the whole
// picture at its own size) and turned into t.
bool Turn(Turned& t, const TurnKey& key, const ImageRecord& record, const SDL_Rect& target, const TurnedBox& box,
          SDL_FPoint centre) {
    SDL_Surface* pixels = record.picture->keyedPixels;
    const SDL_Surface* source = pixels;
    const SDL_Rect& part = record.source;
    SDL_Rect sized{0, 0, pixels->w, pixels->h};
    const bool whole = part.x == 0 && part.y == 0 && part.w == pixels->w && part.h == pixels->h;
    if (!whole || part.w != target.w || part.h != target.h) {
        // A turned picture that is kept serves the next draws at this size
        // and angle itself; its stretch is kept only for one that is not
        // (a flame turning at one size every frame stretches it once).
        source =
            StretchedPart(*record.picture, part, target.w, target.h, key.bilinear, Pictures().IsScratch(t));
        if (!source) return false;
        sized = SDL_Rect{0, 0, target.w, target.h};
    }
    if (!Pictures().Grow(t, box.rect.w, box.rect.h, 8)) return false;
    if (t.spans.size() < static_cast<size_t>(box.rect.h)) t.spans.resize(static_cast<size_t>(box.rect.h));
    const Pixels from = PixelsOf(source, sized);
    const Pixels to = PixelsOf(t.surface, SDL_Rect{0, 0, box.rect.w, box.rect.h});
    if (box.quarterTurns >= 0) {
        TurnByQuarters(from, to, box.quarterTurns, key.mirrored, t.spans.data());
    } else {
        TurnFreely(from, to, box, centre, key.mirrored, key.bilinear, t.spans.data());
    }
    t.box = box;
    t.key = key;
    return true;
}

}  // namespace

void ForgetTurns() { Pictures().Clear(); }

bool DrawTurnedDirect(const ImageRecord& record, const SDL_FRect& drawn, double degrees, bool mirrored) {
    const BlitMode mode = DrawStateBlitMode(true);
    if (!record.picture->keyedPixels || mode.blend == SDL_BLENDMODE_NONE) return false;
    // Neither turned nor mirrored, the renderer draws a scaled copy instead.
    if (!mirrored && static_cast<int>(degrees / 360) == degrees / 360) return false;
    const SDL_Rect target{static_cast<int>(drawn.x), static_cast<int>(drawn.y), static_cast<int>(drawn.w),
                          static_cast<int>(drawn.h)};
    if (target.w <= 0 || target.h <= 0) return false;
    SDL_Surface* screen = DirectTarget();
    if (!screen) return false;

    const SDL_FPoint centre{drawn.w / 2.0f, drawn.h / 2.0f};
    const TurnedBox box = TurnBox(target.w, target.h, degrees, centre);
    const SDL_Rect& part = record.source;
    const bool sameSize = part.w == target.w && part.h == target.h;
    if (box.quarterTurns == 0 && State().draw.bilinear && !sameSize) {
        // Upright and mirrored (a spray particle facing right): the flip of
        // the stretch is the stretch made with its columns the other way.
        const SDL_Surface* flipped = StretchedPart(*record.picture, part, target.w, target.h, true, true, true);
        return flipped && PutBlock(flipped, SDL_Rect{0, 0, target.w, target.h}, screen, target.x, target.y, mode);
    }
    const TurnKey key{record.picture->serial, record.source, drawn.w, drawn.h, degrees, mirrored,
                      State().draw.bilinear};
    Turned& turned = Pictures().SlotFor(key, box.rect.w, box.rect.h);
    if (!(turned.key == key) && !Turn(turned, key, record, target, box, centre)) return false;

    // Blended in as the texture would be. A clear pixel blended or added
    // leaves the screen as it is, so only the written spans are walked.
    return PutSpans(turned.surface, turned.spans.data(), SDL_Rect{0, 0, box.rect.w, box.rect.h}, screen,
                    target.x + box.rect.x, target.y + box.rect.y, mode);
}

}  // namespace kit::detail
