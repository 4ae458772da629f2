// The freeze spray particles of the effect pool, gathered once per pass so
// that hit tests look only at them and not at the whole pool.
#pragma once

#include <cstdint>

// Records, in pool order, the slots that hold a live spray particle now.
// Valid for a pass in which no new spray particle is spawned.
void GatherSprayParticles();
// False when no gathered particle can overlap the box strictly.
bool SprayParticlesMayOverlap(double left, double top, double right, double bottom);
// The first gathered slot (pool order) still holding a live spray particle
// whose box overlaps the box strictly, or -1.
int32_t FirstSprayParticleOverlapping(double left, double top, double right, double bottom);
