// A headless kit whose data directory is a temporary folder, with helpers
// that write small generated WAV files into it, and the audio state reset.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "audio/audio_state.hpp"
#include "game/reset_all.hpp"
#include "platform/headless_fixture.hpp"

class AudioTest : public HeadlessKit {
protected:
    void SetUp() override {
        HeadlessKit::SetUp();
        kit::SetDataDirectory(dir_.string());
        ResetAllGameState();
    }

    // A mono "sound" whose sample i is value(i), written as 16-bit stereo at
    // the mixer's rate, so the mixed output shows which sample a voice plays.
    template <class Value>
    void WriteTone(const std::string& relativePath, int frames, Value value) {
        std::vector<std::int16_t> samples;
        for (int i = 0; i < frames; ++i) {
            samples.push_back(static_cast<std::int16_t>(value(i)));
            samples.push_back(static_cast<std::int16_t>(value(i)));
        }
        const std::filesystem::path path = dir_ / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        auto word = [&out](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        word(36 + dataBytes, 4);
        out.write("WAVEfmt ", 8);
        word(16, 4);
        word(1, 2);
        word(2, 2);
        word(kit::kAudioRate, 4);
        word(kit::kAudioRate * 4, 4);
        word(4, 2);
        word(16, 2);
        out.write("data", 4);
        word(dataBytes, 4);
        for (std::int16_t s : samples) word(static_cast<std::uint16_t>(s), 2);
    }

    // The left channel of the next n mixed frames.
    static std::vector<int> Mix(int frames) {
        std::vector<std::int16_t> out(static_cast<size_t>(frames) * 2);
        kit::MixAudio(out.data(), frames);
        std::vector<int> left;
        for (int i = 0; i < frames; ++i) left.push_back(out[static_cast<size_t>(i) * 2]);
        return left;
    }
};
