// The simulator's measurements and its one-line JSON report.
#pragma once

#include <cstdio>
#include <string>

#include "game/frame_timer.hpp"

// The report on the game state as it stands after frames frames.
std::string BuildReport(long long frames, const FrameTimer& timer);

// One line of the per-frame trace: the frame, the scene, the stage index, the
// scene's frame, the
// heroine (x, y, state, hp, carrying) and the boss (x, y, state, hit points,
// program frame).
void WriteTraceLine(std::FILE* file, long long frame);
