// The goal of each stage's main area (world x), as the stage start sets it;
// the map must reach it.
#pragma once

#include <array>

constexpr std::array<double, 6> kStageGoalX = {6240, 6280, 6440, 6280, 8360, 6680};
