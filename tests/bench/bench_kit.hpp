// The headless kit for a benchmark, and pictures made for it.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include "bench/bench_files.hpp"
#include "platform/kit.hpp"

// Starts the kit headless for the benchmark's life.
class BenchKit {
public:
    BenchKit() {
        kit::HeadlessOptions options;
        options.enabled = true;
        kit::SetHeadless(options);
        kit::InitPlatform();
    }
    ~BenchKit() { kit::EndPlatform(); }
    BenchKit(const BenchKit&) = delete;
    BenchKit& operator=(const BenchKit&) = delete;
};

// A w x h picture of pixel(x, y) as 0xAARRGGBB, written to a temporary file
// and loaded through the kit.
template <typename PixelFn>
kit::ImageHandle MakeBenchPicture(int w, int h, PixelFn pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = pixel(x, y);
    }
    const BenchFile file("picture.png");
    IMG_SavePNG(s, file.Path());
    SDL_FreeSurface(s);
    const kit::ImageHandle image = kit::LoadImage(file.Path());
    kit::DrawImage(-1000, -1000, image, true);  // waits for the decode while the file is still there
    return image;
}
