// The window's presentation and the input devices inside the kit (internal).
#pragma once

#include <SDL.h>

namespace kit::detail {

// Presentation: vsync, scaling and full screen follow the window and its display.
void FitPresentation();
void ToggleFullScreen();

// Input.
int GameScanCode(SDL_Scancode code);  // the game's scan code of an SDL key, 0 if it has none
void OpenControllers();
void HandleControllerEvent(const SDL_Event& event);
void CloseControllers();

}  // namespace kit::detail
