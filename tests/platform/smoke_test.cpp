/*
 * Draws one filled rectangle without a window and reads back pixels inside it and on its excluded
 * corner.
 */
#include <unistd.h>

#include "headless_fixture.hpp"

TEST_F(HeadlessKit, FilledRectangleReachesTheBackBuffer) {
    EXPECT_EQ(kit::ReadScreenPixel(10, 10), 0x000000u);
    kit::DrawRect(5, 5, 20, 20, kit::MakeColour(10, 200, 30), true);
    EXPECT_EQ(kit::ReadScreenPixel(10, 10), 0x0AC81Eu);
    EXPECT_EQ(kit::ReadScreenPixel(20, 20), 0x000000u);  // right and bottom edges excluded
}
