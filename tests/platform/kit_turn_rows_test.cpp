// The filtered turn's rows give the renderer's mix whichever registers do
// them: the four-pixel walk and the walk the kit uses on this machine (eight
// pixels at a time where it has AVX2) must both match the mix worked out one
// channel at a time, for walks at many angles, mirrored or not, and lengths
// that leave tails of every size. And a row's run of traces inside the source
// is exactly the one a scan finds.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <random>
#include <vector>

#include "platform/draw/rows/kit_turn_rows.hpp"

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

// Blocks of 5 x 5 pixels, each all clear, all one opaque colour, or mixed
// (clear, opaque and half-seen pixels side by side): walks cross patches of
// equal pixels, their edges and busy parts.
std::vector<Uint32> Picture() {
    std::mt19937 random(1216);
    std::vector<Uint32> kinds(static_cast<size_t>(kWidth * kHeight));
    for (Uint32& kind : kinds) kind = random() % 3;
    std::vector<Uint32> pixels(static_cast<size_t>(kPitch * kHeight), 0xDEADBEEFu);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Uint32 kind = kinds[static_cast<size_t>(y / 5 * kWidth + x / 5)];
            const Uint32 pick = kind < 2 ? kind : random() % 4;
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

// The run of a row's traces inside a band is exactly the x a scan finds,
// including traces that land on the band's edges to the unit.
TEST(TurnRows, KeepWithinFindsTheRunAScanFinds) {
    std::mt19937 random(20261216);
    struct Band {
        int low, high;
    };
    const Band bands[] = {{0, 40 << 16}, {1 << 16, 40 << 16}, {0, 1 << 16}, {5 << 16, 5 << 16}};
    const int steps[] = {0, 1, -1, 13, -13, 32768, -32768, 45875, -45875, 65535, -65536};
    for (const Band& band : bands) {
        for (const int step : steps) {
            for (int trial = 0; trial < 400; ++trial) {
                // Starts on the band's edges, whole steps and a unit off
                // whole steps from them, and anywhere.
                const int edges[] = {band.low,
                                     band.high,
                                     band.low - step,
                                     band.high + step,
                                     band.low + 3 * step - 1,
                                     band.low + 3 * step + 1,
                                     band.high - 3 * step - 1,
                                     band.high - 3 * step + 1};
                const int from = trial < static_cast<int>(std::size(edges)) ? edges[trial]
                                           : static_cast<int>(random() % (120u << 16)) - (40 << 16);
                // A run to cut that may start before x = 0.
                const int start = static_cast<int>(random() % 100) - 50, end = start + static_cast<int>(random() % 90);
                int first = start, last = end;
                kit::detail::KeepWithin(from, step, band.low, band.high, first, last);
                int scanFirst = end, scanLast = end;
                for (int x = start; x < end; ++x) {
                    const int at = from + x * step;
                    if (at < band.low || at >= band.high) continue;
                    if (scanFirst == end) scanFirst = x;
                    scanLast = x + 1;
                }
                const bool none = scanFirst == end;
                ASSERT_EQ(last <= first, none) << "from " << from << ", step " << step << ", from x " << start << " to " << end;
                if (none) continue;
                ASSERT_EQ(first, scanFirst) << "from " << from << ", step " << step << ", from x " << start << " to " << end;
                ASSERT_EQ(last, scanLast) << "from " << from << ", step " << step << ", from x " << start << " to " << end;
            }
        }
    }
}
