// Command line of the headless simulator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ShotRequest {
    int frame;
    std::string path;
};

struct SimOptions {
    std::string dataDir;          // empty: "dat" beside the program
    std::uint32_t seed = 1;
    bool seedGiven = false;       // --seed wins over a replay script's seed
    long long frames = -1;        // -1: until the game ends by itself
    std::string scriptPath;
    int untilScene = -1;          // -1: none
    int stage = 0;                // 1..6 to warp to a stage, 0 for a normal start
    int area = 0;                 // 0 main area, 1 boss area
    std::vector<ShotRequest> shots;
    std::string audioOutPath;
    std::string recordPath;       // the input of the run, written as a replay script
    bool report = false;
};

extern const char* const kSimUsage;

// Returns false with a message in error when the command line is not understood.
bool ParseSimOptions(int argc, char** argv, SimOptions& options, std::string& error);
