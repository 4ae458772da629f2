// The back buffer's clear, put off until something draws on the screen or
// reads it. What is left to clear is a short list of rectangles: the whole
// screen after a clear, less every rectangle an opaque copy has covered since.
#include "platform/draw/kit_back_buffer.hpp"
#include "platform/kit_state.hpp"

namespace kit::detail {

namespace {

// Fills rect of the back buffer black, as the renderer's clear does: past any
// clip the renderer left on the surface.
void FillBlack(const SDL_Rect& rect) {
    SDL_Surface* screen = State().backSurface;
    SDL_Rect clip;
    SDL_GetClipRect(screen, &clip);
    SDL_SetClipRect(screen, nullptr);
    SDL_FillRect(screen, &rect, SDL_MapRGBA(screen->format, 0, 0, 0, 255));
    SDL_SetClipRect(screen, &clip);
}

}  // namespace

void ClearLater() {
    auto& s = State();
    SDL_RenderFlush(s.renderer);  // what was drawn before the clear stays before it
    s.clearLeft[0] = SDL_Rect{0, 0, s.backSurface->w, s.backSurface->h};
    s.clearLeftCount = 1;
}

void ClearNow() {
    auto& s = State();
    for (int i = 0; i < s.clearLeftCount; ++i) FillBlack(s.clearLeft[i]);
    s.clearLeftCount = 0;
}

void ClearCoveredBy(const SDL_Rect& drawn) {
    auto& s = State();
    std::array<SDL_Rect, 8> left{};
    int count = 0;
    // A piece that no longer fits in the list is filled at once: it lies
    // outside what was drawn, so nothing has drawn on it since the clear.
    auto keep = [&](const SDL_Rect& piece) {
        if (piece.w <= 0 || piece.h <= 0) return;
        if (count < static_cast<int>(left.size())) {
            left[static_cast<size_t>(count++)] = piece;
        } else {
            FillBlack(piece);
        }
    };
    for (int i = 0; i < s.clearLeftCount; ++i) {
        const SDL_Rect& r = s.clearLeft[static_cast<size_t>(i)];
        SDL_Rect both;
        if (!SDL_IntersectRect(&r, &drawn, &both)) {
            keep(r);
            continue;
        }
        keep({r.x, r.y, r.w, both.y - r.y});                                    // above
        keep({r.x, both.y + both.h, r.w, r.y + r.h - (both.y + both.h)});       // below
        keep({r.x, both.y, both.x - r.x, both.h});                              // left
        keep({both.x + both.w, both.y, r.x + r.w - (both.x + both.w), both.h});  // right
    }
    s.clearLeft = left;
    s.clearLeftCount = count;
}

SDL_Renderer* DrawingRenderer() {
    ClearNow();
    return State().renderer;
}

}  // namespace kit::detail
