#include "frontend/unlock_list.hpp"

#include <cstdio>
#include <string>

#include "platform/kit.hpp"

std::array<int32_t, kStageCount> StageUnlocked{};

void WriteUnlockList() {
    const std::string path = kit::ResolvePath("dat/list/select.lst");
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return;
    // The list keeps the line ends of the game's text files (CR LF).
    const int written = std::fprintf(file, "/1,2,3,4,5,6\r\n%d,%d,%d,%d,%d,%d\r\n",
                                     StageUnlocked[0], StageUnlocked[1], StageUnlocked[2],
                                     StageUnlocked[3], StageUnlocked[4], StageUnlocked[5]);
    const bool closed = std::fclose(file) == 0;
    if (written < 0 || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
    }
}

void ResetUnlockListState() { StageUnlocked.fill(0); }
