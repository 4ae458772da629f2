// The ten best clear times of each stage, and their file "dat/list/rank.lst".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontend/unlock_list.hpp"

constexpr int kRankPlaces = 10;
// Times are shown with three digits.
constexpr int32_t kLongestRankTime = 999;

// Per stage, the best times in seconds, best (smallest) first.
extern std::array<std::array<int32_t, kRankPlaces>, kStageCount> RankTimes;

// Reads the table (boot): the shipped copy, then the saved one over it. A
// missing file prints "readError"; a time outside 0..999 is logged. A place
// neither copy gives a time for is empty: it moves to the end of its row and
// holds 999, which any faster clear beats.
void ReadRankList();
// Writes the six rows, ten times each.
void WriteRankList();
// The text WriteRankList writes (CR LF line ends).
std::string RankListText();
// Enters ElapsedSeconds into the stage's row; returns its place 0..9, or 10
// when it did not enter (a time equal to the tenth does not). A tie goes
// behind the older time. A stage outside 0..5 enters nowhere (10).
int32_t InsertRank(int32_t stage);

void ResetRankListState();
