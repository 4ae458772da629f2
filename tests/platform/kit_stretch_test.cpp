// The kit's bilinear stretch draws what the renderer's own stretch draws, at
// every size it is asked for: growing, shrinking, one axis only, the part of
// a sheet, and the thinnest parts, upright and mirrored, on 128-bit registers
// and on 256-bit ones where the machine has them (rows whose widths leave
// every tail of the four- and one-pixel steps, rows shorter than eight, and
// rows whose last eight overlap the eight before).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/draw/rows/kit_rows.hpp"
#include "platform/draw/rows/kit_stretch_wide.hpp"

namespace {

struct StretchCase {
    SDL_Rect part;
    int w, h;
};

const StretchCase kCases[] = {
    {{0, 0, 97, 61}, 97, 61},   {{0, 0, 97, 61}, 300, 200}, {{0, 0, 97, 61}, 29, 17},
    {{0, 0, 97, 61}, 98, 60},   {{0, 0, 97, 61}, 690, 13},  {{0, 0, 97, 61}, 5, 490},
    {{10, 7, 33, 20}, 41, 26},  {{10, 7, 33, 20}, 9, 4},    {{60, 40, 2, 2}, 51, 77},
    {{0, 0, 2, 61}, 3, 31},     {{5, 60, 40, 1}, 80, 9},    {{96, 0, 1, 61}, 7, 70},
    {{0, 0, 97, 61}, 1, 1},     {{3, 3, 90, 50}, 1, 99},
    // Source rows of 8 + 4 + 1, 4 + 3 and 8 columns; target rows of 8, 8 + 4,
    // 16 + 4 + 3, 8 + 4 + 3, 8 + 1 and 86 x 8 + 7 pixels.
    {{0, 0, 13, 9}, 40, 23},    {{1, 2, 7, 5}, 12, 11},     {{0, 0, 97, 61}, 23, 30},
    {{4, 4, 8, 8}, 15, 7},      {{2, 1, 16, 3}, 16, 5},     {{0, 0, 97, 61}, 9, 9},
    {{90, 3, 6, 4}, 695, 3},    {{44, 20, 13, 13}, 8, 8},
};

Uint32 PixelOf(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[static_cast<ptrdiff_t>(y) * (s->pitch / 4) + x];
}

// Each case stretched by the renderer (its rows then read backwards when
// mirrored) and by stretch onto surfaces filled alike; every pixel of the
// two, inside and around the stretch, must agree.
template <typename Stretch>
void ExpectRenderersPixels(Stretch stretch, bool mirrored = false) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 97, 61, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* viaSdl = SDL_CreateRGBSurfaceWithFormat(0, 700, 500, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* viaKit = SDL_CreateRGBSurfaceWithFormat(0, 700, 500, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && viaSdl && viaKit);
    // Random pixels, with channels at both ends of their range now and then,
    // where a sum that overflowed its lane would show.
    std::mt19937 random(1216);
    for (int y = 0; y < src->h; ++y) {
        for (int x = 0; x < src->w; ++x) {
            const Uint32 pick = random() % 8;
            const Uint32 pixel = pick == 0 ? 0xFFFFFFFFu : pick == 1 ? 0u : static_cast<Uint32>(random());
            static_cast<Uint32*>(src->pixels)[y * (src->pitch / 4) + x] = pixel;
        }
    }
    for (const StretchCase& c : kCases) {
        SDL_FillRect(viaSdl, nullptr, 0x12345678u);
        SDL_FillRect(viaKit, nullptr, 0x12345678u);
        SDL_Rect to{0, 0, c.w, c.h};
        ASSERT_EQ(SDL_SoftStretchLinear(src, &c.part, viaSdl, &to), 0);
        for (int y = 0; mirrored && y < c.h; ++y) {
            Uint32* row = static_cast<Uint32*>(viaSdl->pixels) + static_cast<ptrdiff_t>(y) * (viaSdl->pitch / 4);
            std::reverse(row, row + c.w);
        }
        ASSERT_TRUE(stretch(src, c.part, viaKit, c.w, c.h));
        bool same = true;
        for (int y = 0; y < viaSdl->h && same; ++y) {
            for (int x = 0; x < viaSdl->w && same; ++x) {
                same = PixelOf(viaKit, x, y) == PixelOf(viaSdl, x, y);
                EXPECT_TRUE(same) << c.part.w << "x" << c.part.h << " to " << c.w << "x" << c.h << " at (" << x
                                  << ", " << y << "): " << std::hex << PixelOf(viaKit, x, y) << " instead of "
                                  << PixelOf(viaSdl, x, y);
            }
        }
    }
    for (SDL_Surface* s : {src, viaSdl, viaKit}) SDL_FreeSurface(s);
}

}  // namespace

TEST(Stretch, BilinearStretchMatchesTheRenderersStretch) {
    ExpectRenderersPixels([](SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h) {
        return kit::detail::StretchLinear(src, part, dst, w, h);
    });
}

TEST(Stretch, EveryRegisterWidthMatchesTheRenderersStretch) {
    const bool widths[] = {false, true};
    for (const bool wide : widths) {
        if (wide && SDL_HasAVX2() != SDL_TRUE) continue;
        SCOPED_TRACE(wide ? "256-bit registers" : "128-bit registers");
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(mirrored ? "mirrored" : "upright");
            ExpectRenderersPixels(
                [wide, mirrored](SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h) {
                    return kit::detail::StretchLinearOn(wide, src, part, dst, w, h, mirrored);
                },
                mirrored);
        }
    }
}
