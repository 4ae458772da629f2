#include "audio/volume.hpp"

#include <algorithm>

int32_t MusicVolume = 0;
int32_t SoundVolume = 0;

int VolumeToKit(int32_t level) {
    // (level + 1)^2 x 255 as an integer, then x 0.04 in double, truncated.
    // The product is taken in 64 bits so a damaged settings file cannot
    // overflow it; the kit's range caps the result.
    const int64_t steps = static_cast<int64_t>(level) + 1;
    const double volume = static_cast<double>(steps * steps * 255) * 0.04;
    return static_cast<int>(std::clamp(volume, 0.0, 255.0));
}
