// The options screen: attack and jump buttons, music and effect levels,
// confirm (save), back to the title.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit.hpp"

constexpr int32_t kOptionRows = 6;
enum OptionRow : int32_t {
    OptionAttackButton = 0, OptionJumpButton = 1, OptionMusicLevel = 2, OptionEffectLevel = 3,
    OptionConfirm = 4, OptionBack = 5,
};

extern int32_t OptionCursor;  // 0..5, kept between visits

struct OptionImageSet {
    kit::ImageHandle background;                     // option/ob
    std::array<kit::ImageHandle, kOptionRows> labels;  // option/ot00 .. ot05
    std::array<kit::ImageHandle, 10> digits;         // option/normal/0 .. 9
    std::array<kit::ImageHandle, 5> largeDigits;     // option/large/1 .. 5
};
extern OptionImageSet OptionImages;

void LoadOptionImages();
// Scene 8: one frame of the screen.
void RunOptions();

void ResetOptionsScreenState();
