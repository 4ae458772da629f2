// Showing the finished back buffer in the window, by one of two paths chosen
// from what the machine has:
// - texture: the window's renderer (a GPU's) gets the buffer as a streaming
//   texture once a frame and scales it to the window, with vsync;
// - surface: where that renderer would itself be software (SDL's own, or
//   OpenGL drawn by the CPU: llvmpipe, softpipe), the buffer is copied into
//   the window's own surface and shown with SDL_UpdateWindowSurface, which
//   costs a fraction of a texture upload and a textured quad drawn by the CPU.
// Both show the picture in the same rectangle: the largest with the
// picture's aspect (or the largest whole-number scale, when asked and the
// window holds the picture at least once), black bars around it. A scale
// that is not a whole number goes through the next whole number up with
// nearest pixels and then down to the size shown with a linear filter, which
// keeps pixel edges sharp: each picture pixel blurs only along its border.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/draw/kit_back_buffer.hpp"
#include "platform/kit_state.hpp"
#include "platform/window/kit_window.hpp"

namespace kit::detail {
namespace {

using GlGetString = const unsigned char* (*)(unsigned int);
constexpr unsigned int kGlRenderer = 0x1F01;

// Whether the renderer draws with the CPU: SDL's software renderer, or
// OpenGL whose driver rasterises in software.
bool RendererIsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    const std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return false;
    // The renderer's context is current on this thread right after it is made.
    auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    if (!text) return false;
    const std::string gl = reinterpret_cast<const char*>(text);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (gl.find(cpu) != std::string::npos) return true;
    }
    return false;
}

// The whole number the sharp scaling goes through: the scale itself when it
// is whole, else the next one up (1 for a window smaller than the picture).
int PrescaleFor(double scale) { return std::max(1, static_cast<int>(std::ceil(scale - 1e-9))); }

// Per output column (or row): the two source pixels it mixes and the weight
// of the second, 0..256, for the sharp scale of `from` pixels to `to`.
struct Tap {
    int first, second, weight;
};
std::vector<Tap> SharpTaps(int from, int to) {
    const int k = PrescaleFor(static_cast<double>(to) / from);
    const int prescaled = from * k;
    std::vector<Tap> taps(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double u = (i + 0.5) * prescaled / to - 0.5;
        const int a = std::clamp(static_cast<int>(std::floor(u)), 0, prescaled - 1);
        const int b = std::min(a + 1, prescaled - 1);
        const int weight = static_cast<int>(std::lround(std::clamp(u - a, 0.0, 1.0) * 256));
        taps[static_cast<size_t>(i)] = Tap{a / k, b / k, a / k == b / k ? 0 : weight};
    }
    return taps;
}

// a + (b - a) * w / 256 for the four bytes of two pixels at once.
inline Uint32 Mix(Uint32 a, Uint32 b, int w) {
    const Uint32 rbA = a & 0x00FF00FFu, gA = (a >> 8) & 0x00FF00FFu;
    const Uint32 rbB = b & 0x00FF00FFu, gB = (b >> 8) & 0x00FF00FFu;
    const Uint32 rb = (rbA * static_cast<Uint32>(256 - w) + rbB * static_cast<Uint32>(w)) >> 8 & 0x00FF00FFu;
    const Uint32 g = (gA * static_cast<Uint32>(256 - w) + gB * static_cast<Uint32>(w)) & 0xFF00FF00u;
    return rb | g;
}

const Uint32* RowOf(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

// The back buffer scaled sharply into the rectangle `to` of a 32-bit surface
// whose colour channels sit where ARGB8888 has them.
void SharpStretch(const SDL_Surface* back, SDL_Surface* out, const SDL_Rect& to) {
    static std::vector<Tap> columns, rows;
    static int tapsW = 0, tapsH = 0;
    if (tapsW != to.w || tapsH != to.h) {
        columns = SharpTaps(back->w, to.w);
        rows = SharpTaps(back->h, to.h);
        tapsW = to.w;
        tapsH = to.h;
    }
    for (int y = 0; y < to.h; ++y) {
        const Tap& row = rows[static_cast<size_t>(y)];
        const Uint32* upper = RowOf(back, row.first);
        const Uint32* lower = RowOf(back, row.second);
        auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                               static_cast<ptrdiff_t>(to.y + y) * out->pitch) + to.x;
        for (int x = 0; x < to.w; ++x) {
            const Tap& c = columns[static_cast<size_t>(x)];
            const Uint32 top = Mix(upper[c.first], upper[c.second], c.weight);
            const Uint32 bottom = Mix(lower[c.first], lower[c.second], c.weight);
            line[x] = Mix(top, bottom, row.weight) | 0xFF000000u;
        }
    }
}

bool SameColourLayout(const SDL_PixelFormat* format) {
    return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000u && format->Gmask == 0x0000FF00u &&
           format->Bmask == 0x000000FFu;
}

// Black around the rectangle the picture fills.
void FillBars(SDL_Surface* window, const SDL_Rect& shown) {
    const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
    const SDL_Rect bars[] = {{0, 0, window->w, shown.y},
                             {0, shown.y + shown.h, window->w, window->h - shown.y - shown.h},
                             {0, shown.y, shown.x, shown.h},
                             {shown.x + shown.w, shown.y, window->w - shown.x - shown.w, shown.h}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, black);
    }
}

void ShowOnSurface() {
    auto& s = State();
    SDL_Surface* window = SDL_GetWindowSurface(s.window);
    if (!window) return;
    const SDL_Rect shown = ShownRect(window->w, window->h);
    FillBars(window, shown);
    SDL_Surface* back = s.backSurface;
    if (shown.w == back->w && shown.h == back->h && SameColourLayout(window->format)) {
        for (int y = 0; y < back->h; ++y) {
            std::memcpy(static_cast<Uint8*>(window->pixels) + static_cast<ptrdiff_t>(shown.y + y) * window->pitch +
                            shown.x * 4,
                        RowOf(back, y), static_cast<size_t>(back->w) * 4);
        }
    } else if (SameColourLayout(window->format) && shown.w % back->w != 0) {
        SharpStretch(back, window, shown);
    } else {
        SDL_Rect to = shown;
        SDL_BlitScaled(back, nullptr, window, &to);  // a whole-number scale: nearest pixels
    }
    SDL_UpdateWindowSurface(s.window);
}

// The sharp step of the texture path: the picture at a whole-number scale,
// drawn with nearest pixels, which the window's filter then brings to size.
SDL_Texture* PrescaledTexture(int k) {
    auto& s = State();
    int w = 0, h = 0;
    if (s.prescaledTexture) SDL_QueryTexture(s.prescaledTexture, nullptr, nullptr, &w, &h);
    if (w != s.screenW * k || h != s.screenH * k) {
        if (s.prescaledTexture) SDL_DestroyTexture(s.prescaledTexture);
        s.prescaledTexture = SDL_CreateTexture(s.windowRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                               s.screenW * k, s.screenH * k);
        if (!s.prescaledTexture) return nullptr;
        SDL_SetTextureBlendMode(s.prescaledTexture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(s.prescaledTexture, SDL_ScaleModeLinear);
    }
    return s.prescaledTexture;
}

void ShowWithTexture() {
    auto& s = State();
    SDL_UpdateTexture(s.windowTexture, nullptr, s.backSurface->pixels, s.backSurface->pitch);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(s.windowRenderer, &outW, &outH);
    const SDL_Rect shown = ShownRect(outW, outH);
    SDL_Texture* picture = s.windowTexture;
    SDL_SetTextureScaleMode(s.windowTexture, SDL_ScaleModeNearest);
    if (shown.w % s.screenW != 0) {
        const int k = PrescaleFor(static_cast<double>(shown.w) / s.screenW);
        SDL_Texture* prescaled = k > 1 ? PrescaledTexture(k) : nullptr;
        if (prescaled && SDL_SetRenderTarget(s.windowRenderer, prescaled) == 0) {
            SDL_RenderCopy(s.windowRenderer, s.windowTexture, nullptr, nullptr);
            SDL_SetRenderTarget(s.windowRenderer, nullptr);
            picture = prescaled;
        } else {
            SDL_SetTextureScaleMode(s.windowTexture, SDL_ScaleModeLinear);
        }
    }
    SDL_SetRenderDrawColor(s.windowRenderer, 0, 0, 0, 255);
    SDL_RenderClear(s.windowRenderer);
    SDL_RenderCopy(s.windowRenderer, picture, nullptr, &shown);
    SDL_RenderPresent(s.windowRenderer);
}

}  // namespace

SDL_Rect ShownRect(int windowW, int windowH) {
    const auto& s = State();
    double scale = std::min(static_cast<double>(windowW) / s.screenW, static_cast<double>(windowH) / s.screenH);
    if (s.windowOptions.integerScale && scale >= 1) scale = std::floor(scale);
    const int w = std::clamp(static_cast<int>(std::lround(s.screenW * scale)), 1, std::max(1, windowW));
    const int h = std::clamp(static_cast<int>(std::lround(s.screenH * scale)), 1, std::max(1, windowH));
    return SDL_Rect{(windowW - w) / 2, (windowH - h) / 2, w, h};
}

bool OpenPresentation() {
    auto& s = State();
    const int choice = s.windowOptions.present;
    if (choice != WindowOptions::PresentSurface) {
        s.windowRenderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
        if (!s.windowRenderer && choice == WindowOptions::PresentTexture)
            s.windowRenderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
        if (s.windowRenderer && choice == WindowOptions::PresentAuto && RendererIsSoftware(s.windowRenderer)) {
            SDL_DestroyRenderer(s.windowRenderer);
            s.windowRenderer = nullptr;
        }
    }
    if (!s.windowRenderer) {
        // The window's own pixels, shown by the video driver (X11 shared
        // memory, say), never a texture of a renderer behind them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        s.surfacePresent = true;
        return SDL_GetWindowSurface(s.window) != nullptr;
    }
    s.surfacePresent = false;
    // The finished frame is uploaded into this texture once a frame.
    s.windowTexture = SDL_CreateTexture(s.windowRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        s.screenW, s.screenH);
    if (!s.windowTexture) return false;
    SDL_SetTextureBlendMode(s.windowTexture, SDL_BLENDMODE_NONE);
    return true;
}

void ClosePresentation() {
    auto& s = State();
    if (s.prescaledTexture) SDL_DestroyTexture(s.prescaledTexture);
    s.prescaledTexture = nullptr;
    if (s.windowTexture) SDL_DestroyTexture(s.windowTexture);
    s.windowTexture = nullptr;
    if (s.windowRenderer) SDL_DestroyRenderer(s.windowRenderer);
    s.windowRenderer = nullptr;
    s.surfacePresent = false;
}

void ShowInWindow() {
    if (State().surfacePresent) {
        ShowOnSurface();
    } else {
        ShowWithTexture();
    }
}

}  // namespace kit::detail
