// Text with a dark outline, readable over bright pictures (the pause menu over
// a sunny sky, the key hints over snow).
#pragma once

#include "platform/kit.hpp"

// The dark blue that rings the hints and messages drawn over the menus' pictures.
kit::Colour MenuOutlineColour();

// The text (Shift-JIS) with its top-left at (x, y), ringed two pixels wide in outline.
void DrawOutlinedText(int x, int y, kit::Colour colour, kit::Colour outline, kit::FontHandle font,
                      const char* text);
