// Unturned copies, scaled or not, straight into the back buffer by the
// software renderer's own steps: the renderer places the copy at whole
// pixels (toward zero), blits it when it keeps its size, and otherwise
// stretches the part to the drawn size first (nearest or bilinear) and blends
// the stretched pixels in. The stretch depends only on the part, the size and
// the filter, so stretches are kept: effects drawn many times at one size
// (a burst of glows, a flame turning at its own size) stretch their picture
// once.
#include <functional>

#include "platform/draw/kit_back_buffer.hpp"
#include "platform/draw/kit_direct_draw.hpp"
#include "platform/draw/kit_kept_surfaces.hpp"
#include "platform/draw/kit_pictures.hpp"
#include "platform/draw/rows/kit_rows.hpp"
#include "platform/kit_state.hpp"

namespace kit::detail {
namespace {

// What a stretch depends on.
struct StretchKey {
    std::uint64_t picture = 0;  // the picture's serial; 0: nothing kept
    SDL_Rect part{};
    int w = 0, h = 0;
    bool bilinear = false, mirrored = false;

    bool operator==(const StretchKey& o) const {
        return picture == o.picture && SDL_RectEquals(&part, &o.part) && w == o.w && h == o.h &&
               bilinear == o.bilinear && mirrored == o.mirrored;
    }
    size_t Hash() const {
        size_t h = std::hash<std::uint64_t>()(picture);
        for (int v : {part.x, part.y, part.w, part.h, w, this->h, static_cast<int>(bilinear) << 1 | mirrored}) {
            h = h * 1099511628211u ^ std::hash<int>()(v);
        }
        return h;
    }
};

struct Stretch {
    StretchKey key;
    SDL_Surface* surface = nullptr;  // at least w x h
};

// Up to 512 x 512 pixels each, within 8 MB: a stage-1 boss fight keeps
// about a hundred stretches alive at once (turning flames, spray particles).
// Twice the budget kept only 3 % more of the whole game's stretching, for 8 MB
// more at its peak.
KeptSurfaces<Stretch, 512>& Kept() {
    static KeptSurfaces<Stretch, 512> stretches(512 * 512, 8u << 20);
    return stretches;
}

}  // namespace

void ForgetStretches() { Kept().Clear(); }

const SDL_Surface* StretchedPart(const Picture& picture, const SDL_Rect& part, int w, int h, bool bilinear,
                                 bool keep, bool mirrored) {
    if (mirrored && !bilinear) return nullptr;
    const StretchKey key{picture.serial, part, w, h, bilinear, mirrored};
    Stretch& s = Kept().SlotFor(key, w, h, keep);
    if (s.key == key) return s.surface;
    if (!Kept().Grow(s, w, h, 8)) return nullptr;
    SDL_Rect sized{0, 0, w, h};
    const bool stretched = bilinear ? StretchLinear(picture.keyedPixels, part, s.surface, w, h, mirrored)
                                    : SDL_SoftStretch(picture.keyedPixels, &part, s.surface, &sized) == 0;
    if (!stretched) return nullptr;
    s.key = key;
    return s.surface;
}

namespace {

// The picture's part copied to the rectangle at of the target, stretched
// when at is not the part's size.
bool PutCopy(const Picture& picture, const SDL_Rect& part, SDL_Surface* target, const SDL_Rect& at, BlitMode mode) {
    if (at.w == part.w && at.h == part.h) return PutPicture(picture, part, target, at.x, at.y, mode);
    const bool bilinear = State().draw.bilinear;
    // Wholly on the target, a nearest copy is scaled and blended in one pass
    // by the generated blitter; otherwise the stretched copy is blitted.
    const bool inside = at.x >= 0 && at.y >= 0 && at.x + at.w <= target->w && at.y + at.h <= target->h;
    mode.generic = inside && !bilinear;
    const SDL_Surface* stretched = StretchedPart(picture, part, at.w, at.h, bilinear);
    return stretched && PutBlock(stretched, SDL_Rect{0, 0, at.w, at.h}, target, at.x, at.y, mode);
}

}  // namespace

bool DrawCopyDirect(const Picture& picture, bool transparent, const SDL_Rect& part, const SDL_FRect& dst) {
    // The kept pixels are the keyed ones, which serve an opaque draw too when
    // the picture has no transparent pixel.
    if (!picture.keyedPixels || (!transparent && picture.transparentPixels)) return false;
    const BlitMode mode = DrawStateBlitMode(transparent);
    // Unblended, the copy writes every pixel of its rectangle: what is left
    // of the screen's clear there need not be done.
    const bool covers = mode.blend == SDL_BLENDMODE_NONE;
    SDL_Surface* target = DirectTarget(!covers);
    if (!target) return false;
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    if (at.w <= 0 || at.h <= 0) return true;  // nothing to draw
    // A copy that fails wrote nothing; the renderer, which draws it instead,
    // does what is left of the clear first.
    const bool drawn = PutCopy(picture, part, target, at, mode);
    if (covers && drawn) ClearCoveredBy(at);
    return drawn;
}

}  // namespace kit::detail
