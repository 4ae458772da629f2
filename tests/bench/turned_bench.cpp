// Turned, scaled, filtered draws as the boss fights make them, headless: a
// trail of a long glowing band drawn smaller and smaller behind a shot, and
// soft round particles, still or turning.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/bench_kit.hpp"
#include "platform/kit.hpp"

namespace {

// A band brightest along its middle, fading to clear at its long edges.
Uint32 BandPixel(int x, int y) {
    const double across = 1.0 - std::abs(y - 23.5) / 24.0;
    const auto alpha = static_cast<Uint32>(255 * across * across);
    return alpha << 24 | static_cast<Uint32>(120 + x % 100) << 16 | static_cast<Uint32>(200 + y) << 8 | 255u;
}

// A disc fading from its centre to clear at its rim.
Uint32 DiscPixel(int x, int y) {
    const double fromCentre = std::hypot(x - 31.5, y - 31.5) / 32.0;
    const auto alpha = static_cast<Uint32>(fromCentre >= 1 ? 0 : 255 * (1 - fromCentre));
    return alpha << 24 | 0xC8E6FFu;
}

// Thirty copies of the band at one angle, each a little smaller than the last.
void BM_TurnedBandTrail(benchmark::State& state) {
    BenchKit kit;
    const kit::ImageHandle band = MakeBenchPicture(256, 48, BandPixel);
    kit::SetBlendMode(kit::BlendAdd, 200);
    kit::SetBilinearFilter(true);
    int frame = 0;
    for (auto _ : state) {
        const double angle = 0.7 + (frame++ % 8) * 0.37;
        for (int i = 0; i < 30; ++i) {
            kit::DrawImageRotatedF(400 - i * 6 * std::cos(angle), 300 - i * 6 * std::sin(angle), 0.98 - i * 0.017,
                                   angle, band, true, i % 2 == 1);
        }
        benchmark::DoNotOptimize(kit::ReadScreenPixel(0, 0));
    }
}
BENCHMARK(BM_TurnedBandTrail)->Unit(benchmark::kMicrosecond);

// Soft discs drawn added and filtered, as effects draw them: each iteration
// calls draw(disc, iteration) to draw its discs.
template <typename Draw>
void DrawDiscs(benchmark::State& state, Draw draw) {
    BenchKit kit;
    const kit::ImageHandle disc = MakeBenchPicture(64, 64, DiscPixel);
    kit::SetBlendMode(kit::BlendAdd, 100);
    kit::SetBilinearFilter(true);
    int iteration = 0;
    for (auto _ : state) {
        draw(disc, iteration++);
        benchmark::DoNotOptimize(kit::ReadScreenPixel(0, 0));
    }
}

// Sixty small turned particles, as a spray stream draws them.
void BM_TurnedParticles(benchmark::State& state) {
    DrawDiscs(state, [](kit::ImageHandle disc, int) {
        for (int i = 0; i < 60; ++i) kit::DrawImageRotatedF(400 + i * 3, 300, 0.3 + i * 0.01, i * 0.1, disc, true, false);
    });
}
BENCHMARK(BM_TurnedParticles)->Unit(benchmark::kMicrosecond);

// Twenty-two flames, each at its own size, turning a little every frame: no
// angle comes back, so every draw turns its picture afresh.
void BM_TurnedFlames(benchmark::State& state) {
    DrawDiscs(state, [](kit::ImageHandle disc, int iteration) {
        const double turn = 0.1047 * (iteration + 1);
        for (int i = 0; i < 22; ++i) {
            kit::DrawImageRotatedF(300 + i * 9, 300 + i % 5 * 7, 0.4 + i * 0.018, turn + i * 0.29, disc, true, false);
        }
    });
}
BENCHMARK(BM_TurnedFlames)->Unit(benchmark::kMicrosecond);

}  // namespace
