/*
 * Holds the run counters and sets them back to zero.
 */
#include "core/run_stats.hpp"

RunStats Stats{};

void ResetRunStats() { Stats = RunStats{}; }
