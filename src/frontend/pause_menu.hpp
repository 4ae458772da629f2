// The pause menu: the start action freezes stage play or the boss fight on a
// capture of the last frame, with a three-item menu over it.
#pragma once

#include <cstdint>

#include "platform/kit.hpp"

constexpr int32_t kPauseItems = 3;  // back to the game, back to the title, quit

extern int32_t PauseCursorStage;
extern int32_t PauseCursorBoss;
// The captured frame; one image, made at the first pause and reused.
extern kit::ImageHandle PauseCapture;

// Frame tail, every frame: pauses and resumes by the start action.
void HandlePause();
// Scenes 41 and 42: the captured frame at (0, 0), not transparent.
void DrawPauseCapture();
// Draws a menu of items (ended by an empty entry, at most 52) over a dark
// veil and moves its cursor with up and down.
void RunMenu(const char* const* items, int32_t& cursor);
void RunStagePause();
void RunBossPause();

// The capture image is a kit resource: it is dropped with the kit, not freed here.
void ResetPauseMenuState();
