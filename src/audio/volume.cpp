#include "audio/volume.hpp"

#include <algorithm>

int32_t MusicVolume = 0;
int32_t SoundVolume = 0;

int VolumeToKit(int32_t level) {
    // (level + 1)^2 x 255 as an integer, then x 0.04 in double, truncated.
    // A level from a damaged settings file is first brought into -100..100
    // (any level beyond 3 or below -5 gives the kit's maximum anyway), so the
    // product cannot overflow; the kit's range caps the result.
    const int64_t steps = std::clamp<int64_t>(level, -100, 100) + 1;
    const double volume = static_cast<double>(steps * steps * 255) * 0.04;
    return static_cast<int>(std::clamp(volume, 0.0, 255.0));
}
