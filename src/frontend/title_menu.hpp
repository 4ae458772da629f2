// The opening picture and the title menu.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit.hpp"

enum TitlePhaseValue : int32_t { TitleFadeIn = 0, TitleWaiting = 1, TitleFadeOut = 2 };
constexpr int32_t kTitleItems = 4;  // new game, options, stage select, quit

extern int32_t TitlePhase;
extern int32_t TitleCursor;  // 0..3, kept between visits

struct TitleImageSet {
    kit::ImageHandle background;                    // title/t01
    kit::ImageHandle bar;                           // title/t02, also the options screen's bar
    std::array<kit::ImageHandle, kTitleItems> items;  // title/t03 .. t06
};
extern TitleImageSet TitleImages;

void LoadTitleImages();
// One frame of a picture screen's brightness curve: fade in over 128 frames,
// hold, fade out, black; attack (pressed) or the 500th frame goes to nextScene.
void FadeScreen(int32_t nextScene);
// Scene 4: the opening picture through FadeScreen, then the title.
void ShowOpening();
// Scene 6 (after the effect update): the menu with its snow, the cursor, the phase.
void RunTitleMenu();

void ResetTitleMenuState();
