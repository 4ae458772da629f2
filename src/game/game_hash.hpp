// A hash of the whole game state, so that two runs can be compared for determinism.
#pragma once

#include <cstdint>

// Hashes every subsystem's tables: each subsystem adds the call of its own
// HashXxxState (or `hasher.Add(ItsTable)`) here. Timing and other measurements
// are never part of it.
std::uint64_t HashGameState();
