// Loads a picture of the data tree as 32-bit RGBA (bytes R, G, B, A in memory),
// the form the content tests read pixels in.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline Surface LoadRgba(const std::string& path) {
    Surface raw(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!raw) return Surface(nullptr, SDL_FreeSurface);
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}
