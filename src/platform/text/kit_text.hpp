// Text and the debug log inside the kit (internal).
#pragma once

#include <cstdarg>
#include <string>

#include "platform/kit.hpp"

namespace kit::detail {

bool InitText();
// The font every text is drawn with: the data tree's, else the system's copy.
std::string GameFontPath();
// Draws an already formatted Shift-JIS string with the current draw state.
int DrawSjisText(float x, float y, Colour colour, FontHandle font, const std::string& sjis);
std::string FormatText(const char* format, va_list args);
void EndText();
void DrawDebugOverlay();
void ForgetDebugFont();  // the overlay font goes with the fonts at shutdown

}  // namespace kit::detail
