// The stages opened in the stage select, and their file "dat/list/select.lst".
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kStageCount = 6;

// 1 = the stage is selectable (its goal was reached once).
extern std::array<int32_t, kStageCount> StageUnlocked;

// Reads the flags (boot). A missing file prints "readError" and keeps them;
// a flag other than 0 or 1 is logged and keeps its value.
void ReadUnlockList();
// Writes StageUnlocked to the unlock file (at every goal of a main area).
// When no folder takes it, the flags hold for this run only.
void WriteUnlockList();
// The text WriteUnlockList writes (CR LF line ends).
std::string UnlockListText();

void ResetUnlockListState();
