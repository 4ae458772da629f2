// The simulator's measurements and its one-line JSON report.
#pragma once

#include <cstdio>
#include <string>

#include "game/time_spread.hpp"

// The report on the game state as it stands after frames frames, with the
// spread of the frames' update and drawing times.
std::string BuildReport(long long frames, const TimeSpread& updateMs, const TimeSpread& drawMs);

// One line of the per-frame trace: the frame, the scene, the stage index, the
// scene's frame, the
// heroine (x, y, state, hp, carrying) and the boss (x, y, state, hit points,
// program frame).
void WriteTraceLine(std::FILE* file, long long frame);
