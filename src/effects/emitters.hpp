// Multi-frame effect patterns (time orbs, boss charge, boss defeat burst,
// lightning pillar) and the heroine's death bursts.
#pragma once

#include <array>
#include <cstdint>

constexpr int kEmitterSlots = 128;
constexpr int kDeathBurstSlots = 128;

struct EffectEmitter {
    int32_t active;   // above 0 while running
    int32_t timer;    // processings so far
    int32_t type;     // EmitterType
    double x, y;      // world position of the pattern
};
extern std::array<EffectEmitter, kEmitterSlots> EffectEmitters;

struct DeathBurst {
    int32_t active;
    int32_t timer;
    double x, y;
};
extern std::array<DeathBurst, kDeathBurstSlots> DeathBursts;

// Advances every running emitter once, in slot order.
void UpdateEmitters();
// Advances every running death burst once.
void UpdateDeathBursts();
