/*
 * Builds test pictures pixel by pixel in memory, saves them as PNG files and can load them back
 * through the kit.
 */
#include "headless_fixture.hpp"

#include <SDL.h>
#include <SDL_image.h>

void WritePicture(const std::string& path, int w, int h, const std::function<std::uint32_t(int, int)>& pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may exceed w * 4, so a row is found through it.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = pixel(x, y);
    }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

kit::ImageHandle MakePicture(const std::string& path, int w, int h,
                             const std::function<std::uint32_t(int, int)>& pixel) {
    WritePicture(path, w, h, pixel);
    return kit::LoadImage(path.c_str());
}
