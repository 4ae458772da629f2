// The bilinear stretch of one 128 x 128 picture to forty sizes from 40 to
// 157 pixels a side, as a spray's particles grow frame by frame: the kit's
// stretch (on the widest registers, and on 128-bit ones alone), and the
// renderer's own for comparison.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>

#include "platform/draw/rows/kit_rows.hpp"
#include "platform/draw/rows/kit_stretch_wide.hpp"
#include "platform/kit_state.hpp"

namespace {

constexpr int kPictureSide = 128;

// A soft disc with colours changing across it, so no two neighbours mix alike.
SDL_Surface* MakeDisc() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPictureSide, kPictureSide, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kPictureSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < kPictureSide; ++x) {
            const double fromCentre = std::hypot(x - 63.5, y - 63.5) / 64.0;
            const auto alpha = static_cast<Uint32>(fromCentre >= 1 ? 0 : 255 * (1 - fromCentre));
            row[x] = alpha << 24 | static_cast<Uint32>(x * 2) << 16 | static_cast<Uint32>(y * 2) << 8 |
                     static_cast<Uint32>((x * y) & 0xFF);
        }
    }
    return s;
}

template <typename Stretch>
void StretchToEverySize(benchmark::State& state, Stretch stretch) {
    SDL_Surface* picture = MakeDisc();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 160, 160, 32, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect part{0, 0, kPictureSide, kPictureSide};
    for (auto _ : state) {
        for (int side = 40; side < 160; side += 3) stretch(picture, part, target, side, side);
        benchmark::DoNotOptimize(static_cast<Uint32*>(target->pixels)[0]);
    }
    SDL_FreeSurface(target);
    SDL_FreeSurface(picture);
}

void BM_StretchLinearKit(benchmark::State& state) {
    StretchToEverySize(state, [](SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h) {
        kit::detail::StretchLinear(src, part, dst, w, h);
    });
}
BENCHMARK(BM_StretchLinearKit)->Unit(benchmark::kMicrosecond);

// The kit's stretch on 128-bit registers alone, as on a machine without AVX2.
void BM_StretchLinearKitNarrow(benchmark::State& state) {
    StretchToEverySize(state, [](SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h) {
        kit::detail::StretchLinearOn(false, src, part, dst, w, h);
    });
}
BENCHMARK(BM_StretchLinearKitNarrow)->Unit(benchmark::kMicrosecond);

void BM_StretchLinearRenderer(benchmark::State& state) {
    StretchToEverySize(state, [](SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h) {
        SDL_Rect to{0, 0, w, h};
        SDL_SoftStretchLinear(src, &part, dst, &to);
    });
}
BENCHMARK(BM_StretchLinearRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
