// The filtered turn's rows give the renderer's mix whichever registers do
// them: the four-pixel walk and the walk the kit uses on this machine (eight
// pixels at a time where it has AVX2) must both match the mix worked out one
// channel at a time, for walks at many angles, mirrored or not, and lengths
// that leave tails of every size.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/kit_turn_rows.hpp"

namespace {

using kit::detail::TurnWalk;

constexpr int kWidth = 40, kHeight = 30, kPitch = 48;

// The renderer's mix of the four pixels around a trace, one channel at a
// time: across the top and bottom rows (cut to a byte), then down.
Uint32 MixedByChannel(const std::vector<Uint32>& pixels, int sx, int sy, bool mirrored) {
    int col = sx >> 16;
    const int row = sy >> 16;
    if (mirrored) col = kWidth - 1 - col;
    const Uint32* top = &pixels[static_cast<size_t>(row * kPitch + col)];
    Uint32 c00 = top[0], c01 = top[1], c10 = top[kPitch], c11 = top[kPitch + 1];
    if (mirrored) {
        std::swap(c00, c01);
        std::swap(c10, c11);
    }
    const int ex = sx & 0xFFFF, ey = sy & 0xFFFF;
    Uint32 mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        auto channel = [shift](Uint32 c) { return static_cast<int>(c >> shift & 0xFF); };
        const int upper = ((((channel(c01) - channel(c00)) * ex) >> 16) + channel(c00)) & 0xFF;
        const int lower = ((((channel(c11) - channel(c10)) * ex) >> 16) + channel(c10)) & 0xFF;
        mixed |= static_cast<Uint32>(static_cast<Uint8>((((lower - upper) * ey) >> 16) + upper)) << shift;
    }
    return mixed;
}

// Clear, opaque and half-seen pixels side by side, with runs of equal ones.
std::vector<Uint32> Picture() {
    std::mt19937 random(1216);
    std::vector<Uint32> pixels(static_cast<size_t>(kPitch * kHeight), 0xDEADBEEFu);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Uint32 pick = random() % 4;
            Uint32& p = pixels[static_cast<size_t>(y * kPitch + x)];
            p = pick == 0 ? 0 : pick == 1 ? 0xFF80C0FFu : random();
        }
    }
    return pixels;
}

}  // namespace

TEST(TurnRows, FourAndWideWalksMatchTheMixByChannel) {
    const std::vector<Uint32> pixels = Picture();
    const double degreesTable[] = {1, 17, 45, 90.5, 133, 180.25, 222, 271, 300, 359};
    for (const double degrees : degreesTable) {
        for (const bool mirrored : {false, true}) {
            for (const int count : {1, 3, 4, 7, 8, 11, 16, 19, 27}) {
                // A walk through the picture's middle, 0.7 pixels a step,
                // every trace well inside.
                const double radians = degrees * M_PI / 180;
                const int dx = static_cast<int>(0.7 * std::cos(radians) * 65536);
                const int dy = static_cast<int>(0.7 * std::sin(radians) * 65536);
                const int sx = static_cast<int>(19.3 * 65536) - count / 2 * dx;
                const int sy = static_cast<int>(14.6 * 65536) - count / 2 * dy;
                const TurnWalk start{pixels.data(), kPitch, kWidth - 1, sx, sy, dx, dy, mirrored};

                std::vector<Uint32> inUse(static_cast<size_t>(count)), byFours(static_cast<size_t>(count));
                TurnWalk walk = start;
                kit::detail::TurnFilteredRow(walk, inUse.data(), count);
                EXPECT_EQ(walk.sx, sx + count * dx);
                EXPECT_EQ(walk.sy, sy + count * dy);
                TurnWalk fours = start;
                const int done = kit::detail::TurnFilteredFours(fours, byFours.data(), count);
#ifdef __SSE2__
                ASSERT_EQ(done, count / 4 * 4);
#endif
                kit::detail::TurnFilteredRow(fours, byFours.data() + done, count - done);
                for (int i = 0; i < count; ++i) {
                    const Uint32 expected = MixedByChannel(pixels, sx + i * dx, sy + i * dy, mirrored);
                    ASSERT_EQ(inUse[static_cast<size_t>(i)], expected)
                        << degrees << " degrees, mirrored " << mirrored << ", count " << count << ", pixel " << i;
                    ASSERT_EQ(byFours[static_cast<size_t>(i)], expected)
                        << degrees << " degrees, mirrored " << mirrored << ", count " << count << ", pixel " << i;
                }
            }
        }
    }
}
