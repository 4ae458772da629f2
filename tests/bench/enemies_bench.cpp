// The ice-block and enemy passes of one main-area frame under stress: 40
// large ice blocks, 64 firing shot groups of 100 live shots each, 64 enemies
// and a full effect pool (of which 60 are spray particles, as many as one
// spray keeps alive).
#include <benchmark/benchmark.h>

#include "bench/bench_effect_pool.hpp"

#include "core/game_state.hpp"
#include "core/input.hpp"
#include "game/reset_all.hpp"
#include "effects/effects.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_placements.hpp"
#include "enemies/enemy_shots.hpp"
#include "player/player.hpp"
#include "terrain/ice_blocks.hpp"

namespace {

constexpr int kLargeBlocks = 40;
constexpr int kFiringGroups = 64;
constexpr int kShotsPerGroup = 100;
constexpr int kSprayParticles = 60;

// Enemies hover in the middle band; each owns a group whose shots are parked
// there too (speed 0, long life), so every frame sees the same picture. Two
// shots of each group sit in the far corners, so that the group's bounds
// cover the blocks and the spray and every shot must be tested one by one.
void SetUpStress() {
    ResetAllGameState();
    ResetPlayer();
    SetDefaultPadButtons();
    Camera = {0, 0};
    Player.x = 400;
    Player.y = 520;
    UpdatePlayerShapes();
    for (int i = 0; i < kLargeBlocks; ++i) MakeLargeIce(40 + (i % 5) * 80, 40 + (i / 5) * 10);
    for (int g = 0; g < kFiringGroups; ++g) {
        EnemyPlacement p{};
        p.x = 30 + g * 12;
        p.y = 300;
        p.width = p.height = 40;
        p.moveType = 1;
        p.kind = ReactionKind::LargeIce;
        SpawnEnemyFromPlacement(g, p);
        StartEnemyShotGroup(g, ShotPattern::Spiral);
        EnemyShotGroup& group = EnemyShotGroups[g];
        group.frame = 1000;  // past its firing frames
        for (int s = 0; s < kShotsPerGroup; ++s) {
            EnemyShot& shot = group.shots[s];
            shot.active = 1;
            shot.maxLife = 1 << 30;
            shot.x = s == 0 ? 700 : s == 1 ? 20 : 40 + (s * 7) % 720;
            shot.y = s == 0 ? 20 : s == 1 ? 590 : 250 + (g % 10) * 10;
            shot.width = shot.height = 16;
            shot.left = shot.x - 8;
            shot.top = shot.y - 8;
            shot.right = shot.x + 8;
            shot.bottom = shot.y + 8;
        }
        group.boundsLeft = 12;
        group.boundsRight = 768;
        group.boundsTop = 12;
        group.boundsBottom = 598;
        group.liveShots = group.shotsEnd = kShotsPerGroup;
    }
    FillEffectPool(kSprayParticles, 300);
}

void BM_StressedEnemyFrame(benchmark::State& state) {
    SetUpStress();
    for (auto _ : state) {
        for (int i = 0; i < kLargeBlocks; ++i) IceBlocks[i].timer = 100;  // never melt
        UpdateIceBlocks();
        UpdateIceContacts();
        CheckEnemyHits();
        UpdateEnemies();
        RefreshEnemyBoxes();
        KillSpentEnemies();
        UpdateEnemyShotGroups();
    }
    state.counters["live_shots"] = [] {
        int n = 0;
        for (int g = 0; g < kFiringGroups; ++g) n += EnemyShotGroups[g].liveShots;
        return n;
    }();
    state.counters["blocks"] = IceBlocksEnd;
}
BENCHMARK(BM_StressedEnemyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
