// A full effect pool for the benchmarks: sprayParticles spray particles low on
// the screen, the rest ice shards at shardY, so every frame sees the same picture.
#pragma once

#include "effects/effects.hpp"

inline void FillEffectPool(int sprayParticles, double shardY) {
    for (int i = 0; i < kEffectSlots; ++i) {
        Effect& e = Effects[i];
        e = Effect{};
        e.active = 1;
        e.kind = i < sprayParticles ? EffectSprayParticle : EffectIceShard;
        e.x = 40 + (i * 13) % 720;
        e.y = i < sprayParticles ? 560 : shardY;
        e.boxSize = {10, 10};
        e.box = {e.x - 5, e.y - 5, e.x + 5, e.y + 5};
    }
}
