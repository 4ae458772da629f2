// The effects step and the effect draw passes of one play frame with a full
// pool (1024 live effects of every kind that has a rule), headless.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_files.hpp"
#include "core/game_state.hpp"
#include "effects/effect_slots.hpp"
#include "effects/effects.hpp"
#include "player/player.hpp"
#include "platform/kit.hpp"

namespace {

// Every kind with an update rule except the time orb, which would leave for the clock.
constexpr int kBenchKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 13, 17, 18, 20, 21, 22, 23,
                               24, 25, 27, 28, 29, 30, 33, 34, 35, 36};

// A 64 x 64 picture written to a temporary file and loaded through the kit.
kit::ImageHandle MakeBenchPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 230, 255, 255));
    const BenchFile file("picture.png");
    IMG_SavePNG(s, file.Path());
    SDL_FreeSurface(s);
    const kit::ImageHandle image = kit::LoadImage(file.Path());
    kit::DrawImage(-1000, -1000, image, true);  // waits for the decode while the file is still there
    return image;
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

class HeadlessKit {
public:
    HeadlessKit() {
        kit::HeadlessOptions options;
        options.enabled = true;
        kit::SetHeadless(options);
        kit::InitPlatform();
        kit::SeedRandom(1);
        ResetPlayer();
        Player.x = 400;
        Player.y = 300;
        Camera = {0, 0};
    }
    ~HeadlessKit() { kit::EndPlatform(); }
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
        UpdateEffects();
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
    FullPool(MakeBenchPicture());
    for (auto _ : state) DrawFrameOfPasses();
}
BENCHMARK(BM_DrawPassesFullPool)->Unit(benchmark::kMicrosecond);

// A typical play frame: only a spray stream (60 particles) alive.
void BM_DrawPassesSprayOnly(benchmark::State& state) {
    HeadlessKit kit;
    const kit::ImageHandle image = MakeBenchPicture();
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
