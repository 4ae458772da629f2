/*
 * Moves the six stage flags between StageUnlocked and a small text list, handing the shared
 * saved-list code the path, a field parser and the same text builder that writing uses.
 */
#include "frontend/unlock_list.hpp"

#include <cstdio>

#include "frontend/saved_list.hpp"

std::array<int32_t, kStageCount> StageUnlocked{};

namespace {
constexpr const char* kUnlockPath = "dat/list/select.lst";
constexpr int kFieldChars = 3;
}  // namespace

void ReadUnlockList() {
    ReadSavedList(
        kUnlockPath,
        [](kit::FileHandle file) {
            SkipListHeader(file);
            bool whole = true;
            for (int32_t& flag : StageUnlocked) {
                // StoreListField stands left of && so that it still runs for the remaining flags
                // once one has failed.
                whole = StoreListField(ReadListField(file, kFieldChars), 0, 1, flag, "select.lst",
                                       "stage flag") &&
                        whole;
            }
            return whole;
        },
        UnlockListText);
}

std::string UnlockListText() {
    // One-digit flags give 14 + 13 = 27 characters plus the terminator; snprintf cuts longer text
    // to fit.
    char text[64];
    std::snprintf(text, sizeof text, "/1,2,3,4,5,6\r\n%d,%d,%d,%d,%d,%d\r\n", StageUnlocked[0],
                  StageUnlocked[1], StageUnlocked[2], StageUnlocked[3], StageUnlocked[4],
                  StageUnlocked[5]);
    return text;
}

void WriteUnlockList() { SaveList(kUnlockPath, UnlockListText()); }

void ResetUnlockListState() { StageUnlocked.fill(0); }
