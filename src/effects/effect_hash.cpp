#include "core/state_hash.hpp"
#include "effects/effects.hpp"
#include "effects/emitters.hpp"
#include "effects/screen_shake.hpp"

void HashEffectsState(StateHasher& hasher) {
    hasher.Add(Effects);  // no padding: ten int32 then doubles
    for (const EffectEmitter& em : EffectEmitters) {
        hasher.Add(em.active);
        hasher.Add(em.timer);
        hasher.Add(em.type);
        hasher.Add(em.x);
        hasher.Add(em.y);
    }
    hasher.Add(DeathBursts);  // no padding: two int32 then doubles
    hasher.Add(ScreenShake);
}
