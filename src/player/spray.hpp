// The heroine's freeze spray and the freeze chain.
// Per play frame, right after UpdatePlayer: CheckSprayAllowed, StartSpray, UpdateSpray.
#pragma once

#include <cstdint>

#include "world/spray_state.hpp"

// sprayAllowed = 0 while a kickable ice block touches either side box.
void CheckSprayAllowed();
// Starts the spray on an attack press when allowed.
void StartSpray();
// One particle per frame while running; stops on time-out, release or a kickable block.
void UpdateSpray();

// The freeze-chain step of every freeze, at the frozen thing's world position:
// chain + 1, chain popup, time orbs from (x, y), chain timer 0.
void CountFreeze(double x, double y);

// Spray idle (tests, new game).
void ResetSprayState();

// Adds the spray state to a state hash.
class StateHasher;
void HashSprayState(StateHasher& hasher);
