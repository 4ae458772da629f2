// The clear-time screen over the dimmed stage, the ranking with the new
// time blinking, and the ranking drawn in the stage select.
#pragma once

#include <array>
#include <cstdint>

#include "frontend/rank_list.hpp"
#include "platform/kit.hpp"

constexpr int32_t kClearTimeFrames = 700;

// The place 0..9 the latest clear time took; 10 when it did not enter.
extern int32_t NewRankPlace;

struct RankImageSet {
    kit::ImageHandle heading;                          // rank/rank
    std::array<kit::ImageHandle, kRankPlaces> places;  // rank/char/1st .. 10th
    std::array<kit::ImageHandle, kStageCount> stages;  // rank/stage/stage1 .. stage6
    std::array<kit::ImageHandle, 10> digits;           // rank/num/0 .. 9
};
extern RankImageSet RankImages;

void LoadRankImages();
// Scene 22, after the effect update and the stage's frame composition.
void RunClearTime();
// The ten times of a stage, on the right of the stage select.
void DrawRankList(int32_t stage);
// Whether row i of the ranking shows in frame f of the clear-time screen.
bool RankRowShown(int32_t row, int32_t f);

void ResetClearTimeState();
