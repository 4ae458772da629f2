// The spray's looped hiss ends with the play: stage 1 cleared while the
// spray is held sounds, on the clear-time screen, exactly as cleared without it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "scenario/sim_runner.hpp"
#include "test_dir.hpp"

namespace {
namespace fs = std::filesystem;

// The stage-1 clear script reaches the goal in frame 2168; the clear-time
// screen's first sound comes 60 frames later.
constexpr int kGoalFrame = 2168;
constexpr int kClearTimeSound = kGoalFrame + 61;
constexpr int kSamplesPerFrame = 44100 / 60 * 2;  // stereo

// The 16-bit samples of the simulator's WAV output.
std::vector<int16_t> WavSamples(const fs::path& path) {
    const std::string bytes = ReadFileBytes(path);
    const size_t data = bytes.find("data");
    if (data == std::string::npos) return {};
    std::vector<int16_t> samples((bytes.size() - data - 8) / 2);
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
    return samples;
}

// Root mean square of the difference of two outputs over frames [first, last).
double Difference(const std::vector<int16_t>& a, const std::vector<int16_t>& b, int first, int last) {
    double sum = 0;
    size_t count = 0;
    for (size_t i = static_cast<size_t>(first * kSamplesPerFrame);
         i < static_cast<size_t>(last * kSamplesPerFrame) && i < a.size() && i < b.size(); ++i) {
        const double d = a[i] - b[i];
        sum += d * d;
        ++count;
    }
    return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : -1.0;
}

// Stage 1 from the level warp with a script, its sound written out.
std::vector<int16_t> PlayStageOne(const std::string& script, const std::string& name) {
    const fs::path saves = TestDir() / (name + "-saves");
    fs::create_directories(saves);
    fs::copy(SourcePath("content/config"), saves / "config");
    fs::copy(SourcePath("content/list"), saves / "list");
    const fs::path wav = TestDir() / (name + ".wav");
    const SimResult run = RunSim({"--stage", "1", "--area", "0", "--script", script, "--save-dir",
                                  saves.string(), "--frames", std::to_string(kClearTimeSound + 20),
                                  "--audio-out", wav.string(), "--report"});
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "scene"), "22");
    return WavSamples(wav);
}

TEST(SpraySound, TheHissStopsAtTheGoal) {
    const std::string clear = SourcePath("tests/scripts/stage1-main-clear.txt").string();
    const fs::path held = TestDir() / "held.txt";
    // Z pressed 18 frames before the goal and held through the clear-time screen.
    const std::string heldScript = ReadFileBytes(clear) + "\n" + std::to_string(kGoalFrame - 18) + " Z 700\n";
    std::FILE* out = std::fopen(held.string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(heldScript.data(), 1, heldScript.size(), out);
    std::fclose(out);

    const std::vector<int16_t> plain = PlayStageOne(clear, "plain");
    const std::vector<int16_t> spraying = PlayStageOne(held.string(), "spraying");
    ASSERT_GE(plain.size(), static_cast<size_t>(kClearTimeSound * kSamplesPerFrame));
    ASSERT_EQ(plain.size(), spraying.size());
    // The hiss is heard while she sprays before the goal...
    EXPECT_GT(Difference(plain, spraying, kGoalFrame - 16, kGoalFrame), 300.0);
    // ...and not at all on the clear-time screen (a frame after the goal on).
    EXPECT_EQ(Difference(plain, spraying, kGoalFrame + 2, kClearTimeSound), 0.0);
}

}  // namespace
