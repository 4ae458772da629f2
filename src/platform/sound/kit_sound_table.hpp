// The sound handles shared by the loader and the mixer (internal).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <vector>

namespace kit::detail {

struct Voice {
    bool playing = false;
    bool loop = false;
    std::int64_t position = 0;  // stereo frame
};

// The decoded samples of one sound, filled by a background decoder: effects
// all at once, music in pieces while it plays. A voice that catches up with
// the decoder waits for it (headless mixing waits until the samples are
// there, so the mixed output never depends on the decoder's speed).
struct SoundSamples {
    std::vector<std::int16_t> pcm;  // stereo 16-bit at the output rate, interleaved
    std::int64_t frames = 0;        // decoded so far
    bool complete = true;           // no more samples will come
    bool abandoned = false;         // the handle went away: the decoder stops
};

struct SoundRecord {
    bool used = false;
    std::shared_ptr<SoundSamples> samples;
    int volume = 255;
    std::int64_t loopFrame = 0;
    std::vector<Voice> voices;
    int nextVoice = 0;
    int lastVoice = -1;
};

// Handle n is slot n. Sounds, their samples and voices are guarded by AudioMutex().
std::vector<SoundRecord>& Sounds();
// Signalled (under AudioMutex) whenever a decoder adds samples or finishes.
std::condition_variable& SamplesGrown();

}  // namespace kit::detail
