/*
 * Picks the live spray particles out of the effect pool once, so that many box tests can share the
 * result. Gathering stores slot numbers and one box around them all; the queries read both. The
 * list is a snapshot, so gather again before each new pass.
 */
#include "enemies/spray_particles.hpp"

#include <algorithm>
#include <array>

#include "effects/effects.hpp"
#include "world/player_record.hpp"

namespace {

struct SprayParticleList {
    std::array<int16_t, kEffectSlots> slots;
    int32_t count;
    EffectBox bounds;  // holds every gathered particle's box
};
SprayParticleList SprayParticles;

bool IsSprayParticle(const Effect& e) { return e.active == 1 && e.kind == EffectSprayParticle; }

}  // namespace

void GatherSprayParticles() {
    SprayParticles.count = 0;
    for (int32_t i = 0; i < kEffectSlots; ++i) {
        const Effect& e = Effects[i];
        if (!IsSprayParticle(e)) continue;
        EffectBox& b = SprayParticles.bounds;
        if (SprayParticles.count == 0) {
            // The first particle replaces the box left by the last gathering.
            b = e.box;
        } else {
            b = {std::min(b.left, e.box.left), std::min(b.top, e.box.top), std::max(b.right, e.box.right),
                 std::max(b.bottom, e.box.bottom)};
        }
        SprayParticles.slots[SprayParticles.count++] = static_cast<int16_t>(i);
    }
}

bool SprayParticlesMayOverlap(double left, double top, double right, double bottom) {
    const EffectBox& b = SprayParticles.bounds;
    // The count is tested because bounds is stale when nothing was gathered.
    return SprayParticles.count > 0 && BoxesOverlap(b.left, b.top, b.right, b.bottom, left, top, right, bottom);
}

int32_t FirstSprayParticleOverlapping(double left, double top, double right, double bottom) {
    for (int32_t n = 0; n < SprayParticles.count; ++n) {
        const int32_t i = SprayParticles.slots[n];
        const Effect& e = Effects[i];
        // Looks at the pool again, since a hit earlier in the pass may have ended this particle.
        if (IsSprayParticle(e) &&
            BoxesOverlap(e.box.left, e.box.top, e.box.right, e.box.bottom, left, top, right, bottom)) {
            return i;
        }
    }
    return -1;
}
