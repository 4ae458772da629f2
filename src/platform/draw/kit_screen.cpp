// Reading the back buffer: screenshots, single pixels and screen captures.
#include <SDL_image.h>

#include "platform/draw/kit_back_buffer.hpp"
#include "platform/kit_state.hpp"

namespace kit {
namespace detail {

// Copies rect of the back buffer into a new ARGB8888 surface, which the caller must free; null
// without a renderer, for an empty rect, or when the allocation or read fails.
SDL_Surface* ReadBackBuffer(const SDL_Rect& rect) {
    auto& s = State();
    if (!s.renderer || rect.w <= 0 || rect.h <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(s.renderer);
    // Reading takes from the current target, so an off-screen one is unbound first; it is put back
    // before the result is checked, so a failed read restores it too.
    SDL_SetRenderTarget(s.renderer, nullptr);
    int result = SDL_RenderReadPixels(DrawingRenderer(), &rect, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
    SDL_SetRenderTarget(s.renderer, previous);
    if (result != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

}  // namespace detail

int SaveScreenPng(const char* path) {
    auto& s = detail::State();
    SDL_Surface* argb = detail::ReadBackBuffer(SDL_Rect{0, 0, s.screenW, s.screenH});
    if (!argb) return -1;
    // The screen is opaque: store RGB only.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(argb);
    if (!rgb) return -1;
    int result = IMG_SavePNG(rgb, path);
    SDL_FreeSurface(rgb);
    return result == 0 ? 0 : -1;
}

Colour ReadScreenPixel(int x, int y) {
    const auto& s = detail::State();
    // A black pixel also gives 0, so the caller cannot tell it from a failure.
    if (x < 0 || y < 0 || x >= s.screenW || y >= s.screenH) return 0;
    SDL_Surface* pixel = detail::ReadBackBuffer(SDL_Rect{x, y, 1, 1});
    if (!pixel) return 0;
    Colour value = *static_cast<Uint32*>(pixel->pixels) & 0xFFFFFFu;
    SDL_FreeSurface(pixel);
    return value;
}

std::uint64_t ScreenPixelHash() {
    const auto& s = detail::State();
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    SDL_Surface* argb = detail::ReadBackBuffer(SDL_Rect{0, 0, s.screenW, s.screenH});
    if (!argb) return hash;
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may exceed w * 4: dividing by 4 steps in pixels, and row
        // padding stays unhashed.
        const auto* row = static_cast<const Uint32*>(argb->pixels) + static_cast<ptrdiff_t>(y) * (argb->pitch / 4);
        // Alpha is masked off; multiplying after each xor makes pixel order count, wrapping modulo
        // 2^64.
        for (int x = 0; x < argb->w; ++x) hash = (hash ^ (row[x] & 0xFFFFFFu)) * 0x100000001b3ULL;
    }
    SDL_FreeSurface(argb);
    return hash;
}

}  // namespace kit
