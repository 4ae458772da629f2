// Many small unturned draws, as the heads-up display makes them: three
// hundred 2 x 16 hit-point units side by side, where each draw's own set-up
// costs more than its few pixels.
#include <benchmark/benchmark.h>

#include "bench/bench_kit.hpp"
#include "platform/kit.hpp"

namespace {

void BM_SmallDraws(benchmark::State& state) {
    BenchKit kit;
    const kit::ImageHandle unit = MakeBenchPicture(2, 16, [](int x, int y) -> Uint32 {
        return 0xFF000000u | static_cast<Uint32>(0x30 + y * 8) << 8 | static_cast<Uint32>(0xC0 + x * 30);
    });
    for (auto _ : state) {
        for (int i = 0; i < 300; ++i) kit::DrawImage(610 - 2 * i, 561, unit, true);
        benchmark::DoNotOptimize(kit::ReadScreenPixel(0, 0));
    }
}
BENCHMARK(BM_SmallDraws)->Unit(benchmark::kMicrosecond);

}  // namespace
