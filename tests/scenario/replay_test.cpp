// A recorded play replays to the same state: the simulator records the input
// the game read in each frame, with the seed and the length of the play, and
// running that recording as a script ends in the same state, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scenario/sim_runner.hpp"

namespace {

// Stage 1's clear script with a few pad presses on top, so that keys and pad
// bits are both recorded.
std::string PlayScript() {
    return ReadFileBytes(SourcePath("tests/scripts/stage1-main-clear.txt")) +
           "\n1700 Pad2 5\n1750 PadDown 3\n";
}

TEST(ReplayTest, ARecordedPlayReplaysToTheSameState) {
    TempDir dir;
    const std::string script = (dir.path() / "play.txt").string();
    const std::string recording = (dir.path() / "recorded.txt").string();
    std::ofstream(script) << PlayScript();

    // A play that is warped to a stage replays with the same warp.
    const SimResult played = RunSim({"--stage", "1", "--seed", "7", "--script", script, "--frames",
                                     "1500", "--record", recording, "--report"});
    ASSERT_EQ(played.exitStatus, 0) << played.output;
    const std::string text = ReadFileBytes(recording);
    EXPECT_NE(text.find("\nseed 7\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nframes 1500\n"), std::string::npos) << text;

    // No --seed and no --frames: the recording brings both.
    const SimResult replayed = RunSim({"--stage", "1", "--script", recording, "--report"});
    ASSERT_EQ(replayed.exitStatus, 0) << replayed.output;
    EXPECT_EQ(ReportField(replayed.report, "frames"), "1500");
    EXPECT_EQ(ReportField(replayed.report, "state_hash"), ReportField(played.report, "state_hash"));
    EXPECT_EQ(WithoutTiming(replayed.report), WithoutTiming(played.report));
    // The play got somewhere: in stage 1, enemies frozen on the way.
    EXPECT_EQ(ReportField(played.report, "scene"), "21");
    EXPECT_GE(std::stoi(ReportField(played.report, "stats.freezes")), 5);
    // The seed matters there: the same input with another seed ends elsewhere.
    const SimResult otherSeed = RunSim({"--stage", "1", "--seed", "8", "--script", recording, "--report"});
    EXPECT_NE(ReportField(otherSeed.report, "state_hash"), ReportField(played.report, "state_hash"));

    // Recording the replay gives the recording back.
    const std::string again = (dir.path() / "again.txt").string();
    ASSERT_EQ(RunSim({"--stage", "1", "--script", recording, "--record", again}).exitStatus, 0);
    EXPECT_EQ(ReadFileBytes(again), text);
}

TEST(ReplayTest, AMalformedSeedOrLengthIsRefused) {
    TempDir dir;
    for (const char* line : {"seed", "seed -1", "seed 4294967296", "frames x", "seed 1 2"}) {
        const std::string script = (dir.path() / "bad.txt").string();
        std::ofstream(script) << line << "\n";
        EXPECT_EQ(RunSim({"--script", script}).exitStatus, 2) << line;
    }
}

}  // namespace
