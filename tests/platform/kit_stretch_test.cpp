// The kit's bilinear stretch draws what the renderer's own stretch draws, at
// every size it is asked for: growing, shrinking, one axis only, the part of
// a sheet, and the thinnest parts.
#include <gtest/gtest.h>

#include <random>

#include "platform/kit_state.hpp"

namespace {

struct StretchCase {
    SDL_Rect part;
    int w, h;
};

Uint32 PixelOf(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[static_cast<ptrdiff_t>(y) * (s->pitch / 4) + x];
}

}  // namespace

TEST(Stretch, BilinearStretchMatchesTheRenderersStretch) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 97, 61, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* viaSdl = SDL_CreateRGBSurfaceWithFormat(0, 700, 500, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* viaKit = SDL_CreateRGBSurfaceWithFormat(0, 700, 500, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && viaSdl && viaKit);
    std::mt19937 random(1216);
    for (int y = 0; y < src->h; ++y) {
        for (int x = 0; x < src->w; ++x) {
            static_cast<Uint32*>(src->pixels)[y * (src->pitch / 4) + x] = static_cast<Uint32>(random());
        }
    }
    const StretchCase cases[] = {
        {{0, 0, 97, 61}, 97, 61},   {{0, 0, 97, 61}, 300, 200}, {{0, 0, 97, 61}, 29, 17},
        {{0, 0, 97, 61}, 98, 60},   {{0, 0, 97, 61}, 690, 13},  {{0, 0, 97, 61}, 5, 490},
        {{10, 7, 33, 20}, 41, 26},  {{10, 7, 33, 20}, 9, 4},    {{60, 40, 2, 2}, 51, 77},
        {{0, 0, 2, 61}, 3, 31},     {{5, 60, 40, 1}, 80, 9},    {{96, 0, 1, 61}, 7, 70},
        {{0, 0, 97, 61}, 1, 1},     {{3, 3, 90, 50}, 1, 99},
    };
    for (const StretchCase& c : cases) {
        SDL_FillRect(viaSdl, nullptr, 0x12345678u);
        SDL_FillRect(viaKit, nullptr, 0x12345678u);
        SDL_Rect to{0, 0, c.w, c.h};
        ASSERT_EQ(SDL_SoftStretchLinear(src, &c.part, viaSdl, &to), 0);
        ASSERT_TRUE(kit::detail::StretchLinear(src, c.part, viaKit, c.w, c.h));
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
