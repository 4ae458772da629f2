// The boss passes of one boss-area frame with full tables: 128 shot groups
// holding 1024 live bullets (freezable and ice-breaking), kickable small ice
// blocks, small-ice enemies, and a full effect pool of which 60 are spray
// particles. Bullets are parked (speed 0, long life) where nothing touches
// them, so every frame sees the same picture and every test runs in full.
#include <benchmark/benchmark.h>

#include "bench/bench_effect_pool.hpp"

#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "effects/effects.hpp"
#include "enemies/enemy.hpp"
#include "game/reset_all.hpp"
#include "player/player.hpp"
#include "terrain/ice_blocks.hpp"

namespace {

constexpr int kBulletsPerGroup = 8;  // 128 x 8 = 1024 live bullets
constexpr int kSmallBlocks = 32;
constexpr int kEnemies = 32;
constexpr int kSprayParticles = 60;

void SetUpStress() {
    ResetAllGameState();
    ResetPlayer();
    SetDefaultPadButtons();
    StageIndex = 0;
    AreaIndex = 1;
    SceneId = SceneBossFight;
    Camera = {0, 0};
    Player.x = 60;
    Player.y = 520;
    UpdatePlayerShapes();
    ClearBossTables();
    InitBoss();
    Boss.x = 740;
    Boss.y = 60;
    for (int i = 0; i < kSmallBlocks; ++i) MakeSmallIce(kNoOwnerEnemy, 40 + i * 22, 470);
    for (int i = 0; i < kEnemies; ++i) {
        EnemyPlacement p{};
        p.x = 40 + i * 22;
        p.y = 30;
        p.width = p.height = 20;
        p.kind = ReactionKind::SmallIce;
        SpawnEnemyFromPlacement(i, p);
    }
    // Kind 9 has no pattern: the groups only carry their parked bullets.
    for (int g = 0; g < kBossShotGroupSlots; ++g) {
        StartBossShotGroup(9);
        for (int s = 0; s < kBulletsPerGroup; ++s) {
            BossBullet* b = TakeBossBullet(g, 40 + ((g * kBulletsPerGroup + s) * 7) % 720,
                                           250 + (g % 10) * 15, 16, 16);
            b->bulletClass = s % 2 == 0 ? BossBulletClass::Freezable : BossBulletClass::IceBreaking;
            b->lifetime = 1 << 30;
            b->damage = 20;
        }
    }
    FillEffectPool(kSprayParticles, 100);
}

void BM_FullBossFrame(benchmark::State& state) {
    SetUpStress();
    for (auto _ : state) {
        CheckEnemyHits();
        BossFrame();
        Boss.x = 740;  // held in its corner, away from the parked bullets
        Boss.y = 60;
        RunBossShotGroups();
        CheckPlayerDamage();
    }
    int live = 0;
    for (const BossShotGroup& g : BossShotGroups) live += g.liveBullets;
    state.counters["live_bullets"] = live;
    state.counters["groups"] = BusyBossShotGroups();
}
BENCHMARK(BM_FullBossFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
