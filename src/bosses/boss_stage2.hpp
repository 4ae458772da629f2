// The stage-2 boss's modes and her snow doll (companion record 0), for the
// driver and its tests.
#pragma once

#include <cstdint>

// Boss::mode of the stage-2 boss.
enum Stage2Mode : int32_t {
    Stage2ModeAttack = 0,     // carrying the doll: the attack program
    Stage2ModeChase = 1,      // the doll was knocked loose: hopping after it
    Stage2ModeGoingBack = 2,  // hurt: walking to the doll, invulnerable
};

// Moves the doll: carried at her centre, knocked loose when she is hurt,
// loose under gravity, bumped by the heroine, picked up beside her.
void UpdateCompanion();
