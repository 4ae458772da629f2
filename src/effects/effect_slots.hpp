// Inside the effects subsystem: taking a slot and the live counts per kind
// that let a draw pass for a kind with no live effect return at once.
#pragma once

#include <array>
#include <cstdint>

#include "effects/effects.hpp"

// Live effects per kind: never below the true number (a reader that ends an
// effect without EndEffect leaves it high until the next UpdateEffects recounts).
extern std::array<int32_t, kEffectKinds> EffectKindLive;

// The lowest free slot cleared to zeros with active 1, age 0 and the kind set,
// or nullptr when the pool is full.
Effect* TakeEffect(int32_t kind);

// True when kind k may have live effects (always true for kinds outside 0..36).
bool MayHaveLiveEffects(int k);

// UpdateEffects rebuilds the counts from the pool after its pass.
void RecountLiveEffects();
