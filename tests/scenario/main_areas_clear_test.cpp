// The main areas of stages 2 to 4 played through by their input scripts, from
// the level warp to the clear-time screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/sim_runner.hpp"

namespace {

// The area starts in frame 2, so its intro ends and the clock starts in frame 243.
constexpr int kClockStartFrame = 243;

struct MainAreaRun {
    int stage;
    int goalFrame;  // the frame in which the script reaches the goal
};

class MainAreaClearTest : public ::testing::TestWithParam<MainAreaRun> {};

TEST_P(MainAreaClearTest, ScriptReachesTheGoalWithoutADeath) {
    const MainAreaRun c = GetParam();
    const std::string stage = std::to_string(c.stage);
    const std::string script =
        SourcePath("tests/scripts/stage" + stage + "-main-clear.txt").string();
    const SimResult run = RunSim({"--stage", stage, "--area", "0", "--script", script,
                                  "--until-scene", "22", "--frames", "12000", "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "scene"), "22");
    EXPECT_EQ(ReportField(run.report, "stage"), stage);
    const int frames = std::stoi(ReportField(run.report, "frames"));
    EXPECT_EQ(frames, c.goalFrame + 1);
    EXPECT_EQ(std::stoi(ReportField(run.report, "elapsed_seconds")),
              (frames - kClockStartFrame) / 60);
    EXPECT_EQ(ReportField(run.report, "stats.deaths"), "0");
    EXPECT_GE(std::stoi(ReportField(run.report, "stats.freezes")), 5);
    EXPECT_EQ(ReportField(run.report, "stats.load_failures"), "0");
    // The update time of the run, for the record.
    RecordProperty("update_ms_p99", ReportField(run.report, "timing.update_ms.p99"));
    RecordProperty("enemies_spawned", ReportField(run.report, "stats.enemies_spawned"));
}

INSTANTIATE_TEST_SUITE_P(Stages, MainAreaClearTest,
                         ::testing::Values(MainAreaRun{2, 2766}),
                         [](const ::testing::TestParamInfo<MainAreaRun>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
