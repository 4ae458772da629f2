// The terrain's per-frame work on a full 300 x 100 map: the block driver, the
// grid collision queries, and carts and balloons.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_files.hpp"
#include "game/reset_all.hpp"
#include "player/player.hpp"
#include "terrain/block_behaviours.hpp"
#include "terrain/block_map.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain/collision.hpp"

namespace {

// Every row a mix of walls, platforms, movers, launchers and slopes; 16 carts
// and 16 balloons on the first line.
void LoadBusyMap() {
    const BenchFile file("busy.map");
    std::FILE* f = std::fopen(file.Path(), "w");
    // The pattern is 32 characters long and each row starts one character further in, row 0 at '#'
    // and row 1 at 'T', so the block kinds shift one column to the left from row to row.
    const std::string pattern = "#T-rlRuUqQnyhbgA97!vCXWcfwz+*M  ";
    for (int r = 0; r < kMapRows; ++r) {
        std::string line;
        for (int c = 0; c < kMapColumnsMax; ++c) line += pattern[(c + r) % pattern.size()];
        // The swap keeps the row's length: 32 characters go out, 16 carts and 16 balloons come in,
        // and the pattern goes on from column 32.
        if (r == 0) line.replace(0, 32, std::string(16, '_') + std::string(16, 'o'));
        std::fputs(line.c_str(), f);
        if (r + 1 < kMapRows) std::fputc('\n', f);
    }
    // Closing writes out what is still buffered, so it must come before the load below reads the
    // same path.
    std::fclose(f);
    ResetAllGameState();
    ResetPlayer();
    LoadBlockMapFile(file.Path());
    Player.x = 12000;
    Player.y = 4000;
    // The heroine benchmark copies her probes out of Player, so they are refreshed after x and y
    // are set.
    UpdatePlayerShapes();
}

void BM_UpdateBlocks(benchmark::State& state) {
    LoadBusyMap();
    for (auto _ : state) UpdateBlocks();
}
BENCHMARK(BM_UpdateBlocks);

void BM_CollideCirclesWithMapHeroine(benchmark::State& state) {
    LoadBusyMap();
    const ProbeCircle feet[2] = {Player.feetProbeLeft, Player.feetProbeRight};
    const ProbeCircle head[2] = {Player.headProbeLeft, Player.headProbeRight};
    const BlockEdge *floor, *wall, *ceiling;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CollideCirclesWithMap(feet, head, 2, &floor, &wall, &ceiling, 1500,
                                                       1500, Player.bodyProbe, 12000.5, 4000.5));
    }
}
BENCHMARK(BM_CollideCirclesWithMapHeroine);

// 128 enemies a frame, each with a 300 x 300 window.
void BM_CollideCirclesWithMapEnemies(benchmark::State& state) {
    LoadBusyMap();
    for (auto _ : state) {
        for (int i = 0; i < 128; ++i) {
            // The last enemy, i = 127, stands at x = 23423.5; y starts again from 300 at i = 90.
            const double x = 500 + i * 180.5, y = 300 + (i % 90) * 80.25;
            const ProbeCircle feet[2] = {{x - 20, y + 25, 15}, {x + 20, y + 25, 15}};
            const ProbeCircle body{x, y, 20};
            const BlockEdge *floor, *wall, *ceiling;
            // The head argument points at a single circle here, hence a count of 1 where the
            // heroine passes 2.
            benchmark::DoNotOptimize(
                CollideCirclesWithMap(feet, &body, 1, &floor, &wall, &ceiling, 300, 300, body, x, y));
        }
    }
}
BENCHMARK(BM_CollideCirclesWithMapEnemies);

// 1024 ice-block probes a frame.
void BM_ProbeMapSolid(benchmark::State& state) {
    LoadBusyMap();
    for (auto _ : state) {
        for (int i = 0; i < 1024; ++i) {
            // x wraps after 290 probes and y after 95, so no two of the 1024 points are the same:
            // i = 95 gives x = 7747.5 with y back at 100.
            const double x = 100 + (i % 290) * 80.5, y = 100 + (i % 95) * 80.5;
            benchmark::DoNotOptimize(ProbeMapSolid(x, y, ProbeCircle{x, y, 40}));
        }
    }
}
BENCHMARK(BM_ProbeMapSolid);

void BM_UpdateCartsAndBalloons(benchmark::State& state) {
    LoadBusyMap();
    for (auto _ : state) {
        UpdateCarts();
        UpdateBalloons();
    }
}
BENCHMARK(BM_UpdateCartsAndBalloons);

}  // namespace
