// Drawing straight into the back buffer: the same arithmetic as the
// software renderer's blitters, without their per-call set-up, so that a
// draw costs a plain loop over its rows.
#include <algorithm>

#include "platform/draw/kit_back_buffer.hpp"
#include "platform/draw/kit_direct_draw.hpp"
#include "platform/draw/kit_pictures.hpp"
#include "platform/draw/rows/kit_rows.hpp"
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

// Clips a block placed at (x, y) to the surface; false when nothing is left.
bool ClipBlock(const SDL_Surface* dst, int& x, int& y, SDL_Rect& from) {
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = std::min(from.w, dst->w - x), bottom = std::min(from.h, dst->h - y);
    if (right <= left || bottom <= top) return false;
    from = SDL_Rect{from.x + left, from.y + top, right - left, bottom - top};
    x += left;
    y += top;
    return true;
}

bool Unmodulated(const Modulation& m) { return (m.r & m.g & m.b & m.a) == 0xFF; }

// Calls row(in, out, count) for each row of the block placed at (x, y) and
// clipped to dst; with spans, only for the columns [begin, end) of each row
// (spans[r] for row r of the block as given, its columns counted from from.x).
template <typename RowFunction>
void EachRow(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const RowSpan* spans,
             RowFunction row) {
    const SDL_Point origin{from.x, from.y};
    if (!ClipBlock(dst, x, y, from)) return;
    for (int r = 0; r < from.h; ++r) {
        int begin = from.x, end = from.x + from.w;
        if (spans) {
            const RowSpan& span = spans[from.y - origin.y + r];
            begin = std::max(begin, origin.x + span.begin);
            end = std::min(end, origin.x + span.end);
            if (end <= begin) continue;
        }
        row(PixelAt(src, begin, from.y + r), PixelAt(dst, x + begin - from.x, y + r), end - begin);
    }
}

// Calls put(row) with the row function of the blitter the mode picks; false
// for blend modes the kit does not draw itself.
template <typename Put>
bool WithRowsOf(const BlitMode& mode, Put put) {
    const Modulation m = mode.modulation;
    switch (mode.blend) {
        case SDL_BLENDMODE_NONE:
            if (Unmodulated(m)) {
                put([](const Uint32* in, Uint32* out, int n) { CopyRow(in, out, n); });
            } else {
                put([&](const Uint32* in, Uint32* out, int n) { ModulateRow(in, out, n, m); });
            }
            return true;
        case SDL_BLENDMODE_BLEND:
            if (Unmodulated(m) && !mode.generic) {
                put(BlendRow);
            } else {
                put([&](const Uint32* in, Uint32* out, int n) { GenericBlendRow(in, out, n, m); });
            }
            return true;
        case SDL_BLENDMODE_ADD:
            put([&](const Uint32* in, Uint32* out, int n) { AddRow(in, out, n, m); });
            return true;
        default:
            return false;
    }
}

// The picture's premultiplied pixels, made on first use; nullptr when there
// is no memory for them.
const SDL_Surface* Premultiplied(const Picture& picture) {
    if (picture.premultiplied) return picture.premultiplied;
    const SDL_Surface* keyed = picture.keyedPixels;
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, keyed->w, keyed->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!made) return nullptr;
    for (const PictureRun& run : picture.runs) {
        if (run.opaque) continue;
        for (int r = 0; r < run.rect.h; ++r) {
            const Uint32* in = PixelAt(keyed, run.rect.x, run.rect.y + r);
            Uint32* out = PixelAt(made, run.rect.x, run.rect.y + r);
            for (int i = 0; i < run.rect.w; ++i) out[i] = PremultiplyPixel(in[i]);
        }
    }
    picture.premultiplied = made;
    return made;
}

}  // namespace

SDL_Surface* DirectTarget(bool clearFirst) {
    auto& s = State();
    // The renderer never has a clip, viewport offset or scale (see KitState).
    if (!s.backSurface || !s.renderer || SDL_GetRenderTarget(s.renderer) != nullptr) return nullptr;
    SDL_RenderFlush(s.renderer);  // what the renderer still holds goes first
    if (clearFirst) ClearNow();
    return s.backSurface;
}

bool PutBlock(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const BlitMode& mode) {
    return WithRowsOf(mode, [&](auto row) { EachRow(src, from, dst, x, y, nullptr, row); });
}

bool PutSpans(const SDL_Surface* src, const RowSpan* spans, SDL_Rect from, SDL_Surface* dst, int x, int y,
              const BlitMode& mode) {
    return WithRowsOf(mode, [&](auto row) { EachRow(src, from, dst, x, y, spans, row); });
}

bool PutPicture(const Picture& picture, const SDL_Rect& part, SDL_Surface* dst, int x, int y, const BlitMode& mode) {
    const bool wholePicture = part.x == 0 && part.y == 0 && part.w == picture.width && part.h == picture.height;
    if (!wholePicture || picture.runs.empty() || mode.blend == SDL_BLENDMODE_NONE) {
        return PutBlock(picture.keyedPixels, part, dst, x, y, mode);
    }
    // Blended or added, clear pixels change nothing: only the runs are drawn.
    // The plain blend of an opaque run is a copy, and that of a partly
    // transparent run starts from its pixels premultiplied.
    const bool plainBlend = mode.blend == SDL_BLENDMODE_BLEND && Unmodulated(mode.modulation) && !mode.generic;
    const SDL_Surface* premultiplied = plainBlend ? Premultiplied(picture) : nullptr;
    for (const PictureRun& run : picture.runs) {
        const SDL_Point at{x + run.rect.x, y + run.rect.y};
        if (run.opaque && plainBlend) {
            EachRow(picture.keyedPixels, run.rect, dst, at.x, at.y, nullptr,
                    [](const Uint32* in, Uint32* out, int n) { CopyRow(in, out, n); });
        } else if (premultiplied) {
            EachRow(premultiplied, run.rect, dst, at.x, at.y, nullptr, BlendPremultipliedRow);
        } else if (!PutBlock(picture.keyedPixels, run.rect, dst, at.x, at.y, mode)) {
            return false;
        }
    }
    return true;
}

}  // namespace kit::detail
