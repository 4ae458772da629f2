// The mixer: sums every playing voice, scaled by its handle's volume, into
// stereo 16-bit with clipping. The audio device's callback calls it in window
// mode; in headless mode the virtual clock drives it at each presented frame
// and the output can be kept and written as a WAV file.
#include <algorithm>
#include <cstdio>

#include "platform/kit_state.hpp"
#include "platform/sound/kit_sound.hpp"
#include "platform/sound/kit_sound_table.hpp"

namespace kit {
namespace detail {
namespace {

std::vector<std::int16_t>& Recorded() {
    static std::vector<std::int16_t> recorded;
    return recorded;
}

// Adds one voice into the accumulator; a voice that runs out stops unless it
// loops. A voice that has caught up with its decoder waits where it is.
void MixVoice(const SoundRecord& sound, Voice& voice, std::int32_t* sum, int frames) {
    const SoundSamples& samples = *sound.samples;
    const std::int32_t volume = sound.volume;
    for (int i = 0; i < frames && voice.playing; ++i) {
        if (voice.position >= samples.frames) {
            if (!samples.complete) return;
            if (!voice.loop) {
                voice.playing = false;
                break;
            }
            voice.position = sound.loopFrame < samples.frames ? sound.loopFrame : 0;
        }
        const std::int16_t* frame = &samples.pcm[static_cast<size_t>(voice.position) * 2];
        sum[i * 2] += frame[0] * volume / 255;
        sum[i * 2 + 1] += frame[1] * volume / 255;
        ++voice.position;
    }
    // A voice that has just played its last frame is over.
    if (voice.playing && !voice.loop && samples.complete && voice.position >= samples.frames) voice.playing = false;
}

// Whether some playing voice would run past its decoder within the next frames.
bool AnyVoiceAhead(int frames) {
    for (const auto& sound : Sounds()) {
        if (!sound.used || sound.samples->complete) continue;
        for (const auto& voice : sound.voices)
            if (voice.playing && voice.position + frames > sound.samples->frames) return true;
    }
    return false;
}

void PutWord(std::FILE* f, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
}

}  // namespace

void MixHeadlessUntilNow() {
    auto& s = State();
    std::int64_t target = s.virtualMs * kAudioRate / 1000;
    std::int64_t frames = target - s.mixedFrames;
    if (frames <= 0) return;
    s.mixedFrames = target;
    bool keep = !s.headless.audioOutPath.empty();
    std::vector<std::int16_t> scratch;
    std::vector<std::int16_t>& out = keep ? Recorded() : scratch;
    size_t start = out.size();
    out.resize(start + static_cast<size_t>(frames) * 2);
    MixAudio(out.data() + start, static_cast<int>(frames));
}

void ClearMixedAudio() {
    Recorded().clear();
    Recorded().shrink_to_fit();
}

bool WriteMixedAudioWav(const std::string& path) {
    const auto& samples = Recorded();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "kit: cannot write %s\n", path.c_str());
        return false;
    }
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    PutWord(f, 36 + dataBytes, 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    PutWord(f, 16, 4);                // format chunk size
    PutWord(f, 1, 2);                 // PCM
    PutWord(f, 2, 2);                 // stereo
    PutWord(f, kAudioRate, 4);
    PutWord(f, kAudioRate * 4, 4);    // bytes per second
    PutWord(f, 4, 2);                 // bytes per frame
    PutWord(f, 16, 2);                // bits per sample
    std::fwrite("data", 1, 4, f);
    PutWord(f, dataBytes, 4);
    for (std::int16_t sample : samples) PutWord(f, static_cast<std::uint16_t>(sample), 2);
    return std::fclose(f) == 0;
}

}  // namespace detail

const std::vector<std::int16_t>& MixedAudio() { return detail::Recorded(); }

void MixAudio(std::int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    thread_local std::vector<std::int32_t> sum;  // reused: the audio thread should not allocate
    sum.assign(static_cast<size_t>(frames) * 2, 0);
    {
        std::unique_lock lock(detail::AudioMutex());
        // Headless output must not depend on how fast music decodes: wait for it.
        if (IsHeadless()) detail::SamplesGrown().wait(lock, [frames] { return !detail::AnyVoiceAhead(frames); });
        for (auto& sound : detail::Sounds()) {
            if (!sound.used) continue;
            for (auto& voice : sound.voices) detail::MixVoice(sound, voice, sum.data(), frames);
        }
    }
    for (size_t i = 0; i < sum.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(sum[i], std::int32_t{-32768}, std::int32_t{32767}));
}

}  // namespace kit
