// Drawing: picture copies (integer, fractional, rotated, quad, part),
// rectangles, and the draw state (blend mode, tint, filtering).
#include <algorithm>
#include <cmath>

#include "platform/draw/kit_back_buffer.hpp"
#include "platform/draw/kit_direct_draw.hpp"
#include "platform/draw/kit_pictures.hpp"
#include "platform/kit_state.hpp"

namespace kit {
namespace detail {
namespace {

Uint8 Clamp255(int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); }

// A set blend mode wins over the transparent flag. The flag matters under BlendNone, where a keyed
// draw still has to blend so that its clear pixels leave the target alone.
SDL_BlendMode SdlBlend(bool transparent) {
    switch (State().draw.blendMode) {
        case BlendAlpha: return SDL_BLENDMODE_BLEND;
        case BlendAdd: return SDL_BLENDMODE_ADD;
        default: return transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    }
}

// The parameter counts as alpha under a set blend mode; under BlendNone whatever was stored is
// ignored and the draw has full alpha. A parameter of 300 acts as 255.
Uint8 BlendAlphaValue() {
    const auto& d = State().draw;
    return d.blendMode == BlendNone ? Uint8{255} : Clamp255(d.blendParam);
}

// The texture holds the whole picture, and rect is the handle's part of it in the picture's
// pixels.
struct Source {
    SDL_Texture* texture;
    SDL_Rect rect;
};

// The texture to draw for a handle, prepared with the draw state; texture is
// nullptr when nothing should be drawn.
Source Prepare(ImageHandle image, bool transparent) {
    ImageRecord* record = FindImage(image);
    if (!record || !State().renderer) return {nullptr, {}};
    SDL_Texture* texture = TextureOf(*record->picture, transparent);
    if (!texture) return {nullptr, {}};
    // The draw state is stored on the texture itself and would otherwise be what an earlier draw
    // left there, so it is set again before each use.
    ApplyDrawState(texture, transparent);
    return {texture, record->source};
}

// A null src means the handle's whole rectangle. Going through DrawingRenderer matters: a put-off
// clear still pending after the copy would later be filled over it.
int Copy(const Source& source, const SDL_Rect* src, const SDL_FRect& dst) {
    if (!source.texture) return -1;
    return SDL_RenderCopyF(DrawingRenderer(), source.texture, src ? src : &source.rect, &dst) == 0 ? 0 : -1;
}

// Whether the rectangle (x, y, w, h) misses the draw target altogether, so
// drawing it would change no pixel.
bool OffTarget(float x, float y, float w, float h) {
    SDL_Rect target;
    SDL_RenderGetViewport(State().renderer, &target);
    // A rectangle that merely touches an edge is off the target: with w = 16, x = -16 misses it
    // while x = -15.5 does not.
    return x + w <= 0 || y + h <= 0 || x >= static_cast<float>(target.w) || y >= static_cast<float>(target.h);
}

// The plain draw state: no blend mode, no tint.
bool PlainDrawState() {
    // The blend parameter needs no test, as BlendNone makes the alpha 255. Tints above 255 count
    // as no tint because they are clamped when applied.
    const auto& d = State().draw;
    return d.blendMode == BlendNone && d.tintR >= 255 && d.tintG >= 255 && d.tintB >= 255;
}

// A keyed, unscaled draw at the plain draw state, run by run: the opaque runs
// copied, the partly transparent ones blended. The renderer places an
// unscaled copy at the whole pixel toward zero of its position, and so does
// this.
int CopyRuns(Picture& picture, float x, float y) {
    // The cast turns -1.5 into -1, where rounding down would give -2.
    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    SDL_Renderer* renderer = DrawingRenderer();
    SDL_Texture* keyed = TextureOf(picture, true);
    SDL_Texture* opaque = TextureOf(picture, false);
    if (!keyed || !opaque) return -1;
    ApplyDrawState(opaque, false);
    // When both names stand for one texture, a second call would replace the unblended state just
    // set, and the opaque runs would then be blended too.
    if (keyed != opaque) ApplyDrawState(keyed, true);
    for (const PictureRun& run : picture.runs) {
        // A run's rectangle serves as the source and, moved by the draw position, as the
        // destination. That holds because the caller comes here only with a handle covering the
        // whole picture.
        const SDL_Rect dst{left + run.rect.x, top + run.rect.y, run.rect.w, run.rect.h};
        if (SDL_RenderCopy(renderer, run.opaque ? opaque : keyed, &run.rect, &dst) != 0) return -1;
    }
    return 0;
}

}  // namespace

// Gives the direct draws the same blend, tint and alpha that ApplyDrawState gives the renderer's
// textures. The two must change together, or a draw would look different depending on the path it
// takes. Filtering has no place in the mode.
BlitMode DrawStateBlitMode(bool transparent) {
    const auto& d = State().draw;
    return BlitMode{SdlBlend(transparent), {Clamp255(d.tintR), Clamp255(d.tintG), Clamp255(d.tintB), BlendAlphaValue()},
                    false};
}

void ApplyDrawState(SDL_Texture* texture, bool transparent) {
    const auto& d = State().draw;
    SDL_SetTextureBlendMode(texture, SdlBlend(transparent));
    SDL_SetTextureAlphaMod(texture, BlendAlphaValue());
    SDL_SetTextureColorMod(texture, Clamp255(d.tintR), Clamp255(d.tintG), Clamp255(d.tintB));
    SDL_SetTextureScaleMode(texture, d.bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

}  // namespace detail

using detail::State;

int DrawImage(int x, int y, ImageHandle image, bool transparent) {
    return DrawImageF(static_cast<float>(x), static_cast<float>(y), image, transparent);
}

// Tries the ways to draw in turn: straight into the back buffer, run by run, then one renderer
// copy. A draw wholly off the target counts as success and returns 0; an unknown handle gives -1.
int DrawImageF(float x, float y, ImageHandle image, bool transparent) {
    const detail::ImageRecord* record = detail::FindImage(image);
    if (!record || !State().renderer) return -1;
    const SDL_Rect& rect = record->source;
    // Leaving here also keeps a put-off clear waiting, since nothing is drawn.
    if (detail::OffTarget(x, y, static_cast<float>(rect.w), static_cast<float>(rect.h))) return 0;
    const SDL_FRect dst{x, y, static_cast<float>(rect.w), static_cast<float>(rect.h)};
    detail::Picture& picture = *record->picture;
    if (detail::DrawCopyDirect(picture, transparent, rect, dst)) return 0;
    const bool wholePicture = rect.x == 0 && rect.y == 0 && rect.w == picture.width && rect.h == picture.height;
    // The runs are laid out for the whole picture, so a handle to a part cannot use them. Under a
    // blend mode or tint the opaque runs would no longer be plain copies.
    if (transparent && wholePicture && !picture.runs.empty() && detail::PlainDrawState()) {
        return detail::CopyRuns(picture, x, y);
    }
    return detail::Copy(detail::Prepare(image, transparent), nullptr, dst);
}

int DrawImageRotated(int cx, int cy, double scale, double angle, ImageHandle image, bool transparent,
                     bool mirrored) {
    return DrawImageRotatedF(static_cast<float>(cx), static_cast<float>(cy), scale, angle, image,
                             transparent, mirrored);
}

// The centre is in target pixels and the angle in radians. Each direct draw that returns false has
// drawn nothing, so falling through to the next way never draws the picture twice.
int DrawImageRotatedF(float cx, float cy, double scale, double angle, ImageHandle image, bool transparent,
                      bool mirrored) {
    const detail::ImageRecord* record = detail::FindImage(image);
    if (!record || !State().renderer) return -1;
    float w = static_cast<float>(record->source.w * scale);
    float h = static_cast<float>(record->source.h * scale);
    // Turned about its centre the picture stays within the circle through its corners.
    const float reach = std::hypot(w, h) / 2 + 2;
    // A 30 by 40 picture at scale 1 has a reach of 25 + 2 = 27, so a box 54 pixels square is
    // tested whatever the angle.
    if (detail::OffTarget(cx - reach, cy - reach, 2 * reach, 2 * reach)) return 0;
    // Neither turned, scaled nor mirrored: a plain copy draws the same pixels.
    if (angle == 0.0 && scale == 1.0 && !mirrored) return DrawImageF(cx - w / 2, cy - h / 2, image, transparent);
    const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    const double degrees = angle * 180.0 / M_PI;
    // Unmirrored and turned by whole turns, the renderer draws a plain copy.
    const bool plainCopy = !mirrored && static_cast<int>(degrees / 360) == degrees / 360;
    // Scaled draws can end here too. 720 degrees passes the whole-turn test (2 == 2), while 90
    // does not (0 against 0.25).
    if (plainCopy && detail::DrawCopyDirect(*record->picture, transparent, record->source, dst)) return 0;
    if (transparent && detail::DrawTurnedDirect(*record, dst, degrees, mirrored)) return 0;
    auto source = detail::Prepare(image, transparent);
    if (!source.texture) return -1;
    SDL_RendererFlip flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    SDL_Renderer* renderer = detail::DrawingRenderer();
    // The null centre makes SDL turn the picture about the middle of dst, which is (cx, cy).
    return SDL_RenderCopyExF(renderer, source.texture, &source.rect, &dst, degrees, nullptr, flip) == 0 ? 0 : -1;
}

// The corners go round the picture from its top left: top right, bottom right, bottom left. They
// may form any quadrilateral; an upright one is first tried as a direct copy.
int DrawImageQuadF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   ImageHandle image, bool transparent) {
    const detail::ImageRecord* record = detail::FindImage(image);
    if (!record || !State().renderer) return -1;
    const detail::Picture& picture = *record->picture;
    const SDL_Rect& rect = record->source;
    const float texW = static_cast<float>(picture.width), texH = static_cast<float>(picture.height);
    // Texture points are fractions of the whole picture, not of the handle's part: a part at x =
    // 64, 32 wide, in a picture 256 wide runs from 0.25 to 0.375.
    const float u0 = static_cast<float>(rect.x) / texW, v0 = static_cast<float>(rect.y) / texH;
    const float u1 = static_cast<float>(rect.x + rect.w) / texW, v1 = static_cast<float>(rect.y + rect.h) / texH;
    // An upright rectangle in one colour the renderer draws as a copy of the
    // part its corners' texture points cut out, at whole texels toward zero.
    if (x1 == x4 && x2 == x3 && y1 == y2 && y3 == y4 && x1 < x2 && y1 < y4) {
        // The part is worked out again from the fractions rather than taken from rect, so that any
        // rounding in them is cut off as the renderer would cut it. Above, 0.25 * 256 gives 64 and
        // 0.375 * 256 - 64 gives 32.
        SDL_Rect part{static_cast<int>(u0 * texW), static_cast<int>(v0 * texH), 0, 0};
        part.w = static_cast<int>(u1 * texW - static_cast<float>(part.x));
        part.h = static_cast<int>(v1 * texH - static_cast<float>(part.y));
        const SDL_FRect dst{x1, y1, x2 - x1, y4 - y1};
        if (part.w > 0 && part.h > 0 && detail::DrawCopyDirect(picture, transparent, part, dst)) return 0;
    }
    // This must come before the modulation is read below, since it is what puts the current tint
    // and alpha on the texture.
    auto source = detail::Prepare(image, transparent);
    if (!source.texture) return -1;
    // Geometry ignores the texture's colour and alpha modulation: the vertices carry them.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(source.texture, &a);
    SDL_Color colour{r, g, b, a};
    const SDL_Vertex corners[4] = {
        {{x1, y1}, colour, {u0, v0}},
        {{x2, y2}, colour, {u1, v0}},
        {{x3, y3}, colour, {u1, v1}},
        {{x4, y4}, colour, {u0, v1}},
    };
    // Two triangles that share the diagonal from the first corner to the third.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    return SDL_RenderGeometry(detail::DrawingRenderer(), source.texture, corners, 4, indices, 6) == 0 ? 0 : -1;
}

// srcX and srcY count from the corner of the handle's own rectangle, not from the picture's.
int DrawImagePart(int x, int y, int srcX, int srcY, int srcW, int srcH, ImageHandle image, bool transparent) {
    const detail::ImageRecord* record = detail::FindImage(image);
    if (!record || !State().renderer) return -1;
    if (detail::OffTarget(static_cast<float>(x), static_cast<float>(y), static_cast<float>(srcW),
                          static_cast<float>(srcH))) {
        return 0;
    }
    const SDL_Rect& rect = record->source;
    SDL_Rect want{rect.x + srcX, rect.y + srcY, srcW, srcH};
    SDL_Rect part;
    // Cutting to the handle's rectangle keeps neighbouring parts of the same picture from showing.
    // What remains keeps its place: srcX = -8 with srcW = 16 leaves 8 columns, drawn from x + 8.
    if (!SDL_IntersectRect(&want, &rect, &part)) return 0;
    const SDL_FRect dst{static_cast<float>(x + (part.x - want.x)), static_cast<float>(y + (part.y - want.y)),
                        static_cast<float>(part.w), static_cast<float>(part.h)};
    if (detail::DrawCopyDirect(*record->picture, transparent, part, dst)) return 0;
    return detail::Copy(detail::Prepare(image, transparent), &part, dst);
}

// The corners may come in any order, and the right and bottom edges are left out: 10 to 20 covers
// pixels 10 to 19. A rectangle without width or height draws nothing and returns 0.
int DrawRect(int x1, int y1, int x2, int y2, Colour colour, bool filled) {
    auto& s = State();
    if (!s.renderer) return -1;
    const auto& d = s.draw;
    SDL_Rect rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    if (rect.w == 0 || rect.h == 0) return 0;
    // Rectangles have no texture to carry the tint, so it is multiplied into the colour here: 200
    // at tint 128 becomes 100.
    int r = static_cast<int>((colour >> 16) & 0xFF) * std::clamp(d.tintR, 0, 255) / 255;
    int g = static_cast<int>((colour >> 8) & 0xFF) * std::clamp(d.tintG, 0, 255) / 255;
    int b = static_cast<int>(colour & 0xFF) * std::clamp(d.tintB, 0, 255) / 255;
    SDL_BlendMode mode = d.blendMode == BlendAlpha ? SDL_BLENDMODE_BLEND
                         : d.blendMode == BlendAdd ? SDL_BLENDMODE_ADD
                                                   : SDL_BLENDMODE_NONE;
    // The colour and mode outlast the clear that DrawingRenderer may do next, because that clear
    // fills the surface directly.
    SDL_SetRenderDrawBlendMode(s.renderer, mode);
    SDL_SetRenderDrawColor(s.renderer, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                           detail::BlendAlphaValue());
    SDL_Renderer* renderer = detail::DrawingRenderer();
    int result = filled ? SDL_RenderFillRect(renderer, &rect) : SDL_RenderDrawRect(renderer, &rect);
    return result == 0 ? 0 : -1;
}

// An unknown mode becomes BlendNone. The parameter is stored as given and clamped when a draw
// reads it.
void SetBlendMode(int mode, int param) {
    auto& d = State().draw;
    d.blendMode = (mode == BlendAlpha || mode == BlendAdd) ? mode : BlendNone;
    d.blendParam = param;
}

// Values outside 0 to 255 are kept here and clamped at each use.
void SetDrawTint(int r, int g, int b) {
    auto& d = State().draw;
    d.tintR = r;
    d.tintG = g;
    d.tintB = b;
}

void SetBilinearFilter(bool on) { State().draw.bilinear = on; }

}  // namespace kit
