// The window's presentation and the input devices inside the kit (internal).
#pragma once

#include <SDL.h>

namespace kit::detail {

// Presentation: vsync, scaling and full screen follow the window and its display.
void FitPresentation();
void ToggleFullScreen();
// Where the picture lands in a window of this many pixels (kit_present.cpp).
SDL_Rect ShownRect(int windowW, int windowH);
// Chooses the present path and makes what it needs; false on failure.
bool OpenPresentation();
void ClosePresentation();
// Shows the finished back buffer in the window.
void ShowInWindow();

// Input.
int GameScanCode(SDL_Scancode code);  // the game's scan code of an SDL key, 0 if it has none
void OpenControllers();
bool HandleControllerEvent(const SDL_Event& event);  // true when pad 1 was unplugged
void CloseControllers();

}  // namespace kit::detail
