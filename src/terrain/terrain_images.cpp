/*
 * Holds the terrain's image handles and loads the ice and water pictures. Each handle starts at -1
 * instead of the 0 that static storage would give, and loading leaves the block, cart and balloon
 * handles as they are.
 */
#include "terrain/terrain_images.hpp"

#include <cstdio>

namespace {

template <size_t N>
std::array<kit::ImageHandle, N> NoImages() {
    std::array<kit::ImageHandle, N> handles;
    handles.fill(-1);
    return handles;
}

}  // namespace

std::array<kit::ImageHandle, kBlockImageCount> BlockImages = NoImages<kBlockImageCount>();
std::array<kit::ImageHandle, 2> IceImages = NoImages<2>();
std::array<kit::ImageHandle, kWaterFrameCount> WaterFrames = NoImages<kWaterFrameCount>();
kit::ImageHandle CartImage = -1;
kit::ImageHandle BalloonImage = -1;

void LoadTerrainImages() {
    IceImages[0] = kit::LoadImage("dat/img/stage1/ice.dat");
    IceImages[1] = kit::LoadImage("dat/img/eff/ib.dat");
    for (int i = 0; i < kWaterFrameCount; ++i) {
        // The longest path has 24 characters plus the terminator, so 32 bytes suffice for
        // one-digit frame numbers.
        char path[32];
        std::snprintf(path, sizeof path, "dat/img/water/water%d.dat", i);
        WaterFrames[i] = kit::LoadImage(path);
    }
}
