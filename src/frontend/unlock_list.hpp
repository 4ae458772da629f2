// The stages opened in the stage select, and their file "dat/list/select.lst".
#pragma once

#include <array>
#include <cstdint>

constexpr int kStageCount = 6;

// 1 = the stage is selectable (its goal was reached once).
extern std::array<int32_t, kStageCount> StageUnlocked;

// Writes StageUnlocked to the unlock file. The list is written beside the
// old one and renamed over it, so a crash never leaves half a list; when the
// folder cannot be written the flags hold for this run only.
void WriteUnlockList();

void ResetUnlockListState();
