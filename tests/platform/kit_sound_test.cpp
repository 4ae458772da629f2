// The mixer measured on its output: voices, loops and loop points, volume,
// clipping, resampling, Ogg Vorbis, and the headless audio clock.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "headless_fixture.hpp"

namespace {

// Writes WAV files whose samples follow a known formula, loads them through the kit and checks the
// interleaved stereo samples that come out of the mixer. With the plain fixture a test moves the
// voices on by calling Mix, so the frame each voice has reached is known exactly. The recording
// fixture leaves the mixing to PresentFrame, driven by the virtual clock. Put writes the low bytes
// of a value, least significant first, as the WAV format stores its numbers.
void Put(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 16-bit WAV of `channels` channels at `rate`; sample(frame) fills every channel.
void WriteWav(const std::string& path, int rate, int channels, int frames, std::int16_t (*sample)(int)) {
    std::ofstream f(path, std::ios::binary);
    std::uint32_t bytes = static_cast<std::uint32_t>(frames * channels * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, so 1000
    // stereo frames give 4036.
    Put(f, 36 + bytes, 4);
    f.write("WAVEfmt ", 8);
    Put(f, 16, 4);
    Put(f, 1, 2);
    Put(f, static_cast<std::uint32_t>(channels), 2);
    Put(f, static_cast<std::uint32_t>(rate), 4);
    Put(f, static_cast<std::uint32_t>(rate * channels * 2), 4);
    Put(f, static_cast<std::uint32_t>(channels * 2), 2);
    Put(f, 16, 2);
    f.write("data", 4);
    Put(f, bytes, 4);
    // The cast to uint16_t keeps the two's complement bits of a negative sample, so Put writes the
    // right two bytes.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) Put(f, static_cast<std::uint16_t>(sample(i)), 2);
}

// Sample = frame number + 1, so the output tells which frame each voice is at.
std::int16_t Ramp(int frame) { return static_cast<std::int16_t>(frame + 1); }
// Two voices of this add up to 60000, past the 16-bit limit.
std::int16_t Loud(int) { return 30000; }
// One cycle takes about 126 frames, so a thousand frames hold nearly eight peaks.
std::int16_t Tone(int frame) { return static_cast<std::int16_t>(8000 * std::sin(frame * 0.05)); }

std::vector<std::int16_t> Mix(int frames) {
    // Two samples a frame: frame n is at out[n * 2] on the left and at out[n * 2 + 1] on the
    // right.
    std::vector<std::int16_t> out(static_cast<size_t>(frames) * 2);
    kit::MixAudio(out.data(), frames);
    return out;
}

// Stereo frames the sound plays for, played once.
int PlayedFrames(kit::SoundHandle sound) {
    kit::PlaySound(sound, kit::PlayBack);
    int frames = 0;
    // The limit of ten seconds ends the loop for a sound that never stops. Counting in steps of
    // 100 makes the result a multiple of 100, so callers compare it with a tolerance.
    while (kit::IsSoundPlaying(sound) == 1 && frames < kit::kAudioRate * 10) {
        Mix(100);
        frames += 100;
    }
    return frames;
}

}  // namespace

TEST_F(HeadlessKit, LoopRestartsAtItsLoopPointAndOncePlaysStop) {
    WriteWav(Path("ramp.wav"), kit::kAudioRate, 2, 1000, Ramp);
    auto sound = kit::LoadSound(Path("ramp.wav").c_str());
    ASSERT_GE(sound, 0);
    ASSERT_EQ(kit::SetSoundLoopPoint(10, sound), 0);  // 10 ms = frame 441
    ASSERT_EQ(kit::PlaySound(sound, kit::PlayLoop), 0);
    auto out = Mix(1600);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[999 * 2], 1000);
    EXPECT_EQ(out[1000 * 2], 442);   // back to the loop point
    EXPECT_EQ(out[1000 * 2 + 1], 442);
    // A pass from the loop point lasts 1000 - 441 = 559 frames, so the second one ends at output
    // frame 1558 and the third starts at 1559.
    EXPECT_EQ(out[1558 * 2], 1000);
    EXPECT_EQ(out[1559 * 2], 442);
    EXPECT_EQ(kit::IsSoundPlaying(sound), 1);

    kit::StopSound(sound);
    kit::SetSoundLoopPoint(0, sound);
    kit::PlaySound(sound, kit::PlayLoop);
    out = Mix(1001);
    EXPECT_EQ(out[1000 * 2], 1);  // loop point 0: from the start

    ASSERT_EQ(kit::StopSound(sound), 0);
    EXPECT_EQ(kit::IsSoundPlaying(sound), 0);
    EXPECT_EQ(Mix(10)[0], 0);

    kit::PlaySound(sound, kit::PlayNormal);  // returns at once
    out = Mix(1200);
    EXPECT_EQ(out[999 * 2], 1000);
    EXPECT_EQ(out[1000 * 2], 0);
    EXPECT_EQ(kit::IsSoundPlaying(sound), 0);
}

TEST_F(HeadlessKit, AFourthPlayOfThreeVoicesTakesTheOldest) {
    WriteWav(Path("ramp.wav"), kit::kAudioRate, 2, 1000, Ramp);
    auto sound = kit::LoadSound(Path("ramp.wav").c_str());
    // Starting the voices 100 frames apart gives each a different sample value, so the sum shows
    // where all three are.
    for (int i = 0; i < 3; ++i) {
        kit::PlaySound(sound, kit::PlayBack);
        Mix(100);
    }
    // Voices at frames 300, 200 and 100.
    EXPECT_EQ(Mix(1)[0], 301 + 201 + 101);
    kit::PlaySound(sound, kit::PlayBack);
    EXPECT_EQ(Mix(1)[0], 1 + 202 + 102);  // the voice at 301 restarted

    auto two = kit::LoadSound(Path("ramp.wav").c_str(), 2);
    kit::PlaySound(two, kit::PlayBack);
    Mix(10);
    // This play takes the free voice and the next one takes the older voice, at frame 10. Had the
    // newer one been taken instead, the sum would be 11 + 1.
    kit::PlaySound(two, kit::PlayBack);
    kit::PlaySound(two, kit::PlayBack);
    // Silences the three voices of the first handle, which would otherwise add to the sum.
    kit::StopSound(sound);
    EXPECT_EQ(Mix(1)[0], 1 + 1);  // both voices of the second handle restarted
}

TEST_F(HeadlessKit, VolumeScalesLinearlyAndTheSumClips) {
    WriteWav(Path("ramp.wav"), kit::kAudioRate, 2, 1000, Ramp);
    WriteWav(Path("loud.wav"), kit::kAudioRate, 2, 100, Loud);
    auto ramp = kit::LoadSound(Path("ramp.wav").c_str());
    struct Case {
        int volume;
        int at800;
    };
    // 128 gives 800 * 128 / 255 = 401 after truncation, and 300 counts as 255.
    for (Case c : {Case{255, 800}, Case{128, 800 * 128 / 255}, Case{0, 0}, Case{300, 800}}) {
        kit::SetSoundVolume(c.volume, ramp);
        kit::PlaySound(ramp, kit::PlayBack);
        auto out = Mix(800);
        EXPECT_EQ(out[799 * 2], c.at800) << "volume " << c.volume;
        kit::StopSound(ramp);
    }
    auto loud = kit::LoadSound(Path("loud.wav").c_str());
    kit::PlaySound(loud, kit::PlayBack);
    kit::PlaySound(loud, kit::PlayBack);
    // 30000 + 30000 must stop at 32767; wrapped to 16 bits it would be -5536.
    EXPECT_EQ(Mix(1)[0], 32767);
}

TEST_F(HeadlessKit, OtherRatesAndChannelCountsAreConverted) {
    WriteWav(Path("mono.wav"), 22050, 1, 2205, Tone);  // 100 ms
    auto sound = kit::LoadSound(Path("mono.wav").c_str());
    ASSERT_GE(sound, 0);
    EXPECT_NEAR(PlayedFrames(sound), 4410, 100);  // 100 ms at the output rate
    kit::PlaySound(sound, kit::PlayBack);
    auto out = Mix(2000);
    int loudest = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
        EXPECT_EQ(out[i], out[i + 1]);  // mono goes to both sides
        loudest = std::max(loudest, std::abs(static_cast<int>(out[i])));
    }
    EXPECT_NEAR(loudest, 8000, 200);
}

TEST_F(HeadlessKit, OggVorbisDecodes) {
    if (std::system("command -v oggenc >/dev/null 2>&1") != 0) GTEST_SKIP() << "oggenc is not installed";
    WriteWav(Path("tone.wav"), kit::kAudioRate, 2, 22050, Tone);  // 0.5 s
    // The quotes keep a path with spaces in one piece for the shell.
    std::string command = "oggenc -Q '" + Path("tone.wav") + "' -o '" + Path("tone.ogg") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto sound = kit::LoadSound(Path("tone.ogg").c_str());
    ASSERT_GE(sound, 0);
    EXPECT_NEAR(PlayedFrames(sound), 22050, 200);
    kit::PlaySound(sound, kit::PlayBack);
    auto out = Mix(1000);
    int loudest = 0;
    for (auto s : out) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    // Vorbis is lossy, so only a rough level is asked for, not the exact peak of 8000.
    EXPECT_GT(loudest, 5000);
}

TEST_F(HeadlessKit, BadSoundsAndHandlesAreRefused) {
    int before = kit::LoadFailureCount();
    EXPECT_EQ(kit::LoadSound(Path("missing.wav").c_str()), -1);
    std::ofstream(Path("junk.wav")) << "not a sound at all";
    EXPECT_EQ(kit::LoadSound(Path("junk.wav").c_str()), -1);
    // Starts with the mark of a real Ogg page, so a check of the first four bytes alone would let
    // it through.
    std::ofstream(Path("junk.ogg")) << "OggS and then nothing";
    EXPECT_EQ(kit::LoadSound(Path("junk.ogg").c_str()), -1);
    EXPECT_EQ(kit::LoadFailureCount(), before + 3);
    EXPECT_EQ(kit::PlaySound(-1, kit::PlayBack), -1);
    // -1 for an unknown handle differs from the 0 of a sound that is merely silent.
    EXPECT_EQ(kit::IsSoundPlaying(99), -1);
    EXPECT_EQ(kit::SetSoundVolume(100, -1), -1);

    // Load and delete cycles reuse the handle and free the sound.
    WriteWav(Path("ramp.wav"), kit::kAudioRate, 2, 1000, Ramp);
    auto first = kit::LoadSound(Path("ramp.wav").c_str());
    // Looping, so the voice is surely still sounding when its handle is deleted.
    kit::PlaySound(first, kit::PlayLoop);
    ASSERT_EQ(kit::DeleteHandle(first), 0);
    EXPECT_EQ(Mix(1)[0], 0);
    EXPECT_EQ(kit::PlaySound(first, kit::PlayBack), -1);
    for (int i = 0; i < 100; ++i) {
        auto again = kit::LoadSound(Path("ramp.wav").c_str());
        // A handle that was not given back would make the next load return another number.
        EXPECT_EQ(again, first);
        kit::DeleteHandle(again);
    }
}

class HeadlessKitRecording : public HeadlessKit {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that the value is already in place there.
        recordAudio_ = true;
        HeadlessKit::SetUp();
    }
};

TEST_F(HeadlessKitRecording, VirtualClockDrivesTheMixAndTheWavFile) {
    WriteWav(Path("ramp.wav"), kit::kAudioRate, 2, 1000, Ramp);
    auto sound = kit::LoadSound(Path("ramp.wav").c_str());
    int start = kit::GetTimeMs();
    kit::PresentFrame();
    // The frame presented just before brings the mix up to the clock, so what is added after this
    // count belongs to the 500 ms below.
    size_t already = kit::MixedAudio().size();
    kit::PlaySound(sound, kit::PlayBack);
    kit::SleepMs(500);
    EXPECT_EQ(kit::GetTimeMs(), start + 500);
    kit::PresentFrame();
    const auto& mixed = kit::MixedAudio();
    // Half a second is 22050 frames, or 44100 samples for the two channels.
    EXPECT_EQ(mixed.size() - already, 2u * kit::kAudioRate / 2);
    EXPECT_EQ(mixed[already], 1);
    EXPECT_EQ(mixed[already + 999 * 2], 1000);
    EXPECT_EQ(mixed[already + 1000 * 2], 0);
    // Taken before EndPlatform, since mixed refers to the kit's own buffer.
    size_t total = mixed.size();
    kit::EndPlatform();
    std::ifstream wav(Path("out.wav"), std::ios::binary | std::ios::ate);
    // Opened at its end, the file's position is its size: a 44-byte header and two bytes a sample.
    EXPECT_EQ(static_cast<size_t>(wav.tellg()), 44 + total * 2);
}
