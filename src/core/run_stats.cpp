#include "core/run_stats.hpp"

RunStats Stats{};
