// Pictures of the terrain: block pictures per stage, water, ice, cart, balloon.
#pragma once

#include <array>

#include "platform/kit.hpp"

constexpr int kBlockImageCount = 30;
constexpr int kPlatformImage = 2;  // one cell per BlockMotion, side by side
constexpr int kWaterImageFirst = 30;  // cell images from here draw the water
constexpr int kWaterFrameCount = 4;

extern std::array<kit::ImageHandle, kBlockImageCount> BlockImages;
extern std::array<kit::ImageHandle, 2> IceImages;  // 0 large block, 1 small block
extern std::array<kit::ImageHandle, kWaterFrameCount> WaterFrames;
extern kit::ImageHandle CartImage;
extern kit::ImageHandle BalloonImage;

// Boot: the ice-block pictures and the four water pictures.
void LoadTerrainImages();
