// Unturned copies, scaled or not, straight into the back buffer by the
// software renderer's own steps: the renderer places the copy at whole
// pixels (toward zero), blits it when it keeps its size, and otherwise
// stretches the part to the drawn size first (nearest or bilinear) and blends
// the stretched pixels in. The stretch depends only on the part, the size and
// the filter, so the last 64 are kept: effects drawn many times at one size
// (a burst of glows, a flame turning at its own size) stretch their picture
// once. A new stretch takes the least recently used slot already big enough
// for it, so that the slots do not all grow to the largest stretch and keep
// making new surfaces.
#include <algorithm>
#include <array>

#include "platform/kit_state.hpp"

namespace kit::detail {
namespace {

struct Stretch {
    std::uint64_t picture = 0;  // the picture's serial; 0: the slot is free
    SDL_Rect part{};
    int w = 0, h = 0;
    bool bilinear = false;
    SDL_Surface* surface = nullptr;  // at least w x h; only grows
    unsigned lastUse = 0;
};

constexpr int kKeptStretches = 64;
constexpr int kGrowthStep = 64;  // pixels

struct Stretches {
    std::array<Stretch, kKeptStretches> kept;
    unsigned clock = 0;
    ~Stretches() {
        for (Stretch& s : kept) {
            if (s.surface) SDL_FreeSurface(s.surface);
        }
    }
};

Stretches& Kept() {
    static Stretches stretches;
    return stretches;
}

bool SameStretch(const Stretch& s, std::uint64_t picture, const SDL_Rect& part, int w, int h, bool bilinear) {
    return s.picture == picture && s.w == w && s.h == h && s.bilinear == bilinear && SDL_RectEquals(&s.part, &part);
}

}  // namespace

const SDL_Surface* StretchedPart(const Picture& picture, const SDL_Rect& part, int w, int h, bool bilinear) {
    Stretches& stretches = Kept();
    ++stretches.clock;
    Stretch* oldest = &stretches.kept[0];
    Stretch* oldestFitting = nullptr;
    for (Stretch& s : stretches.kept) {
        if (SameStretch(s, picture.serial, part, w, h, bilinear)) {
            s.lastUse = stretches.clock;
            return s.surface;
        }
        if (s.lastUse < oldest->lastUse) oldest = &s;
        const bool fits = s.surface && s.surface->w >= w && s.surface->h >= h;
        if (fits && (!oldestFitting || s.lastUse < oldestFitting->lastUse)) oldestFitting = &s;
    }
    Stretch& s = oldestFitting ? *oldestFitting : *oldest;
    s.picture = 0;
    if (!s.surface || s.surface->w < w || s.surface->h < h) {
        // Grown a step beyond the size asked, so that a picture growing a
        // little every frame does not make a new surface every frame.
        auto grown = [](int size, int kept) { return std::max((size + kGrowthStep - 1) / kGrowthStep * kGrowthStep, kept); };
        const int newW = grown(w, s.surface ? s.surface->w : 0);
        const int newH = grown(h, s.surface ? s.surface->h : 0);
        if (s.surface) SDL_FreeSurface(s.surface);
        s.surface = SDL_CreateRGBSurfaceWithFormat(0, newW, newH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s.surface) return nullptr;
    }
    SDL_Rect sized{0, 0, w, h};
    const bool stretched = bilinear ? StretchLinear(picture.keyedPixels, part, s.surface, w, h)
                                    : SDL_SoftStretch(picture.keyedPixels, &part, s.surface, &sized) == 0;
    if (!stretched) return nullptr;
    s.picture = picture.serial;
    s.part = part;
    s.w = w;
    s.h = h;
    s.bilinear = bilinear;
    s.lastUse = stretches.clock;
    return s.surface;
}

bool DrawCopyDirect(const Picture& picture, bool transparent, const SDL_Rect& part, const SDL_FRect& dst) {
    // The kept pixels are the keyed ones, which serve an opaque draw too when
    // the picture has no transparent pixel.
    if (!picture.keyedPixels || (!transparent && picture.keyed != picture.opaque)) return false;
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    BlitMode mode = DrawStateBlitMode(transparent);
    if (at.w == part.w && at.h == part.h) return PutPicture(picture, part, target, at.x, at.y, mode);
    if (at.w <= 0 || at.h <= 0) return true;  // nothing to draw
    const bool bilinear = State().draw.bilinear;
    // Wholly on the target, a nearest copy is scaled and blended in one pass
    // by the generated blitter; otherwise the stretched copy is blitted.
    const bool inside = at.x >= 0 && at.y >= 0 && at.x + at.w <= target->w && at.y + at.h <= target->h;
    mode.generic = inside && !bilinear;
    const SDL_Surface* stretched = StretchedPart(picture, part, at.w, at.h, bilinear);
    return stretched && PutBlock(stretched, SDL_Rect{0, 0, at.w, at.h}, target, at.x, at.y, mode);
}

}  // namespace kit::detail
