/*
 * Keeps the fixed pool of effects and a live count for each kind. Taking or ending a slot moves
 * the count by one, and a recount rebuilds it from the pool after rules have cleared active
 * directly. Drawing relies on the count, which may run high but must not run low.
 */
#include "effects/effect_slots.hpp"
#include "effects/emitters.hpp"
#include "effects/screen_shake.hpp"

std::array<Effect, kEffectSlots> Effects{};
std::array<int32_t, kEffectKinds> EffectKindLive{};

int FindFreeEffect() {
    for (int i = 0; i < kEffectSlots; ++i) {
        if (Effects[i].active == 0) return i;
    }
    return -1;
}

static bool IsCountedKind(int k) {
    return k >= 0 && k < kEffectKinds;
}

void EndEffect(int i) {
    if (i < 0 || i >= kEffectSlots || Effects[i].active == 0) return;
    Effect& e = Effects[i];
    e.active = 0;
    if (IsCountedKind(e.kind) && EffectKindLive[e.kind] > 0) --EffectKindLive[e.kind];
}

Effect* TakeEffect(int32_t kind) {
    const int i = FindFreeEffect();
    if (i < 0) return nullptr;
    Effect& e = Effects[i];
    e = Effect{};
    e.active = 1;
    e.age = 0;
    e.kind = kind;
    if (IsCountedKind(kind)) ++EffectKindLive[kind];
    return &e;
}

// Uncounted kinds have to answer true, or their effects would be skipped when drawn.
bool MayHaveLiveEffects(int k) {
    return !IsCountedKind(k) || EffectKindLive[k] > 0;
}

void RecountLiveEffects() {
    EffectKindLive.fill(0);
    for (const Effect& e : Effects) {
        if (e.active == 1 && IsCountedKind(e.kind)) ++EffectKindLive[e.kind];
    }
}

void ResetEffectsState() {
    Effects.fill(Effect{});
    EffectKindLive.fill(0);
    EffectEmitters.fill(EffectEmitter{});
    DeathBursts.fill(DeathBurst{});
    ScreenShake = ScreenShakeState{};
}
