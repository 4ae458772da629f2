#include "enemies/spray_particles.hpp"

#include <array>

#include "effects/effects.hpp"
#include "player/player.hpp"

namespace {

struct SprayParticleList {
    std::array<int16_t, kEffectSlots> slots;
    int32_t count;
};
SprayParticleList SprayParticles;

bool IsSprayParticle(const Effect& e) { return e.active == 1 && e.kind == EffectSprayParticle; }

}  // namespace

void GatherSprayParticles() {
    SprayParticles.count = 0;
    for (int32_t i = 0; i < kEffectSlots; ++i) {
        if (IsSprayParticle(Effects[i])) SprayParticles.slots[SprayParticles.count++] = static_cast<int16_t>(i);
    }
}

int32_t FirstSprayParticleOverlapping(double left, double top, double right, double bottom) {
    for (int32_t n = 0; n < SprayParticles.count; ++n) {
        const int32_t i = SprayParticles.slots[n];
        const Effect& e = Effects[i];
        if (IsSprayParticle(e) &&
            BoxesOverlap(e.box.left, e.box.top, e.box.right, e.box.bottom, left, top, right, bottom)) {
            return i;
        }
    }
    return -1;
}
