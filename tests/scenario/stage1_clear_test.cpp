// Stage 1's main area played through by its input script, from the level warp
// to the clear-time screen.
#include <gtest/gtest.h>

#include <string>

#include "scenario/sim_runner.hpp"

namespace {

// The area starts in frame 2, so its intro ends and the clock starts in frame 243.
constexpr int kClockStartFrame = 243;

TEST(Stage1ClearTest, ScriptReachesTheGoal) {
    const std::string script = SourcePath("tests/scripts/stage1-main-clear.txt").string();
    const SimResult run = RunSim({"--stage", "1", "--area", "0", "--script", script,
                                  "--until-scene", "22", "--frames", "4000", "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "scene"), "22");
    EXPECT_EQ(ReportField(run.report, "stage"), "1");
    // The clock ran from its first frame to the goal's frame, the last one run.
    const int frames = std::stoi(ReportField(run.report, "frames"));
    EXPECT_EQ(std::stoi(ReportField(run.report, "elapsed_seconds")),
              (frames - kClockStartFrame) / 60);
    // The script as written reaches the goal in frame 2168: 32 seconds.
    EXPECT_EQ(frames, 2169);
    EXPECT_EQ(ReportField(run.report, "elapsed_seconds"), "32");
    // Not hurt on the way.
    EXPECT_EQ(ReportField(run.report, "player.hp"), "294");
    EXPECT_EQ(ReportField(run.report, "player.lives"), "3");
    // The enemies on the way are frozen, not run into.
    EXPECT_GE(std::stoi(ReportField(run.report, "stats.freezes")), 5);
}

}  // namespace
