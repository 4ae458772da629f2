/*
 * Rings a text by drawing it in the outline colour at 12 small offsets, then once more in its own
 * colour on top.
 */
#include "frontend/outlined_text.hpp"

namespace {
constexpr int kOutlineWidth = 2;
}  // namespace

kit::Colour MenuOutlineColour() { return kit::MakeColour(12, 30, 70); }

void DrawOutlinedText(int x, int y, kit::Colour colour, kit::Colour outline, kit::FontHandle font,
                      const char* text) {
    for (int dy = -kOutlineWidth; dy <= kOutlineWidth; ++dy) {
        for (int dx = -kOutlineWidth; dx <= kOutlineWidth; ++dx) {
            // Keeps the ring round: (1, 1) and (2, 0) are drawn, (2, 1) with 5 > 4 is not.
            if (dx * dx + dy * dy > kOutlineWidth * kOutlineWidth || (dx == 0 && dy == 0)) continue;
            kit::DrawTextF(static_cast<float>(x + dx), static_cast<float>(y + dy), outline, font, "%s", text);
        }
    }
    kit::DrawTextF(static_cast<float>(x), static_cast<float>(y), colour, font, "%s", text);
}
