// The stage select: six stage rows (locked ones show a placeholder) and a
// back row; the highlighted open stage shows its best times.
#pragma once

#include <array>
#include <cstdint>

#include "frontend/unlock_list.hpp"
#include "platform/kit.hpp"

constexpr int32_t kSelectBackRow = kStageCount;  // row 6

extern int32_t SelectCursor;     // 0..6, kept between visits
extern int32_t SelectedStage;    // the stage whose times are shown
extern int32_t SelectFadeCount;  // frames of the brightness ramp
// Frames the locked-stage message is still shown (attack on a locked stage
// starts it; a cursor move ends it). A display state only, left out of the state hash.
extern int32_t LockedMessageFrames;

struct StageSelectImageSet {
    kit::ImageHandle background;                      // select/sb02
    kit::ImageHandle bar;                             // select/sb01
    kit::ImageHandle locked;                          // select/stage/secret
    std::array<kit::ImageHandle, kStageCount> stages;  // select/stage/stage1 .. stage6
    kit::ImageHandle back;                            // select/stage/return
};
extern StageSelectImageSet StageSelectImages;

void LoadStageSelectImages();
// Scene 9: one frame.
void RunStageSelect();

void ResetStageSelectScreenState();
