// The effects step and the effect draw passes of one play frame with a full
// pool (1024 live effects of every kind that has a rule), headless.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_kit.hpp"
#include "core/game_state.hpp"
#include "effects/effect_slots.hpp"
#include "effects/effects.hpp"
#include "player/player.hpp"
#include "platform/kit.hpp"

namespace {

// Every kind with an update rule except the time orb, which would leave for the clock.
constexpr int kBenchKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 13, 17, 18, 20, 21, 22, 23,
                               24, 25, 27, 28, 29, 30, 33, 34, 35, 36};

// A 64 x 64 picture of one colour.
kit::ImageHandle OneColourPicture() {
    return MakeBenchPicture(64, 64, [](int, int) { return 0xFFC8E6FFu; });
}

// Fills all 1024 slots, round robin over the kinds, spread over the screen.
std::array<Effect, kEffectSlots> FullPool(kit::ImageHandle image) {
    ResetEffectsState();
    for (int i = 0; i < kEffectSlots; ++i) {
        Effect* e = TakeEffect(kBenchKinds[i % std::size(kBenchKinds)]);
        e->image = image;
        e->blend = i % 2;
        e->alpha = 200;
        e->scale = 0.3 + (i % 7) * 0.1;
        e->rotation = i * 0.1;
        e->life = 100000;
        e->param = 120;
        e->x = 50 + (i * 37) % 700;
        e->y = 50 + (i * 53) % 500;
        e->boxSize = {10, 10};
    }
    return Effects;
}

// The headless kit with the heroine at the middle of the screen.
class HeadlessKit : public BenchKit {
public:
    HeadlessKit() {
        kit::SeedRandom(1);
        ResetPlayer();
        Player.x = 400;
        Player.y = 300;
        Camera = {0, 0};
    }
};

void DrawAllEffectPasses() {
    DrawEffectsBehindPlayer();
    DrawEffectsOverPlayer();
    DrawEffectsOverEnemies();
    DrawEffectsOverShots();
    DrawEffectsOverIceBlocks();
    DrawEffectsOverHudFrame();
    DrawEffectsFront();
}

// The passes of one frame, with the renderer made to draw what it holds.
void DrawFrameOfPasses() {
    DrawAllEffectPasses();
    benchmark::DoNotOptimize(kit::ReadScreenPixel(0, 0));
}

void BM_UpdateEffectsFullPool(benchmark::State& state) {
    HeadlessKit kit;
    const auto pool = FullPool(kit::LoadImage("none"));
    for (auto _ : state) {
        state.PauseTiming();
        Effects = pool;
        state.ResumeTiming();
        UpdateEffects(SupportVx);
        benchmark::DoNotOptimize(Effects);
    }
}
BENCHMARK(BM_UpdateEffectsFullPool)->Unit(benchmark::kMicrosecond);

// The passes with pictures that fail to load: the pool walks and the blend
// and filter switching, without the renderer's pixel work.
void BM_DrawPassesFullPoolNoPictures(benchmark::State& state) {
    HeadlessKit kit;
    FullPool(-1);
    for (auto _ : state) DrawFrameOfPasses();
}
BENCHMARK(BM_DrawPassesFullPoolNoPictures)->Unit(benchmark::kMicrosecond);

// The same passes drawing a 64 x 64 picture per effect with the software renderer.
void BM_DrawPassesFullPool(benchmark::State& state) {
    HeadlessKit kit;
    FullPool(OneColourPicture());
    for (auto _ : state) DrawFrameOfPasses();
}
BENCHMARK(BM_DrawPassesFullPool)->Unit(benchmark::kMicrosecond);

// The same with a picture shaded like a real particle: a round glow whose
// colour and alpha change from pixel to pixel, clear outside its circle, so
// that the turned draws mix most of what they read.
void BM_DrawPassesFullPoolShaded(benchmark::State& state) {
    HeadlessKit kit;
    FullPool(MakeBenchPicture(64, 64, [](int x, int y) {
        const double dx = x - 31.5, dy = y - 31.5, distance = std::sqrt(dx * dx + dy * dy);
        if (distance >= 32) return 0u;
        const auto alpha = static_cast<Uint32>(255 * (1 - distance / 32));
        return alpha << 24 | static_cast<Uint32>(160 + x) << 16 | static_cast<Uint32>(200 + y / 2) << 8 | 0xFFu;
    }));
    for (auto _ : state) DrawFrameOfPasses();
}
BENCHMARK(BM_DrawPassesFullPoolShaded)->Unit(benchmark::kMicrosecond);

// A typical play frame: only a spray stream (60 particles) alive.
void BM_DrawPassesSprayOnly(benchmark::State& state) {
    HeadlessKit kit;
    const kit::ImageHandle image = OneColourPicture();
    ResetEffectsState();
    for (int i = 0; i < 60; ++i) {
        Effect* e = TakeEffect(EffectSprayParticle);
        e->image = image;
        e->blend = 1;
        e->alpha = 100;
        e->scale = 0.3 + i * 0.01;
        e->x = 400 + i * 3;
        e->y = 300;
    }
    for (auto _ : state) DrawFrameOfPasses();
}
BENCHMARK(BM_DrawPassesSprayOnly)->Unit(benchmark::kMicrosecond);

void BM_DrawPassesEmptyPool(benchmark::State& state) {
    HeadlessKit kit;
    ResetEffectsState();
    for (auto _ : state) DrawFrameOfPasses();
}
BENCHMARK(BM_DrawPassesEmptyPool)->Unit(benchmark::kMicrosecond);

}  // namespace
