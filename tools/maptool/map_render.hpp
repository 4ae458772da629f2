// `frostline-maptool render`: the whole map as one overview picture.
#pragma once

#include <string>

struct RenderOptions {
    std::string mapPath;
    std::string outPath;
    std::string enemiesPath;  // empty: no enemy marks
    int stage = 1;            // 1..6: whose block pictures to use and whose goal to mark
    bool markGoal = false;
    int scale = 16;           // pixels per map cell in the picture
};

// 0 on success; prints the reason and returns 1 otherwise.
int RenderMap(const RenderOptions& options);
