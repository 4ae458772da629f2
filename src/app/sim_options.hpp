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
    std::string dataDir;          // empty: searched as the game searches it
    std::string saveDir;          // empty: a temporary folder, removed at exit
    std::uint32_t seed = 1;
    bool seedGiven = false;       // --seed wins over a replay script's seed
    long long frames = -1;        // -1: until the game ends by itself
    std::string scriptPath;
    int untilScene = -1;          // -1: none
    long long untilAfter = -1;    // --until-scene counts only frames after this one
    int stage = 0;                // 1..6 to warp to a stage, 0 for a normal start
    int area = 0;                 // 0 main area, 1 boss area
    int talkStage = -1;           // 0..6 with talkPart 1..4 to warp to conversation file S_P; -1 none
    int talkPart = 0;
    std::vector<ShotRequest> shots;
    std::string audioOutPath;
    std::string recordPath;       // the input of the run, written as a replay script
    std::string tracePath;        // one line of positions and states per frame
    std::string pixelTracePath;   // one line per frame: the frame and its pixel hash
    std::string memoryLogPath;    // one line per area start: its frame, stage, area and resident memory
    std::string timingLogPath;    // one line per frame: the frame, its update and drawing times in ms
    bool report = false;
    bool randomInput = false;     // keys from a seeded button masher instead of a script
    std::uint32_t randomSeed = 0;
    long long warpEvery = 0;      // >0: warp to the next stage area every so many frames
    bool help = false;            // --help: print the usage and stop
    bool version = false;         // --version: print the version and stop
    std::string language = "ja";  // the game's words; never the locale's or a saved choice, so runs repeat
};

extern const char* const kSimUsage;

// Returns false with a message in error when the command line is not understood.
bool ParseSimOptions(int argc, char** argv, SimOptions& options, std::string& error);
