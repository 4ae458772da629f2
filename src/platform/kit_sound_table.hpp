// The sound handles shared by the loader and the mixer (internal).
#pragma once

#include <cstdint>
#include <vector>

namespace kit::detail {

struct Voice {
    bool playing = false;
    bool loop = false;
    std::int64_t position = 0;  // stereo frame
};

struct SoundRecord {
    bool used = false;
    std::vector<std::int16_t> pcm;  // stereo 16-bit at the output rate, interleaved
    std::int64_t frames = 0;
    int volume = 255;
    std::int64_t loopFrame = 0;
    std::vector<Voice> voices;
    int nextVoice = 0;
    int lastVoice = -1;
};

// Handle n is slot n. Guarded by AudioMutex().
std::vector<SoundRecord>& Sounds();

}  // namespace kit::detail
