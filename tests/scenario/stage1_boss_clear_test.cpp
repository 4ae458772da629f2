// Stage 1's boss beaten by its input script, from the boss-area warp to the
// conversation after the boss.
#include <gtest/gtest.h>

#include <string>

#include "scenario/sim_runner.hpp"

namespace {

TEST(Stage1BossClearTest, ScriptBeatsTheBossWithoutLosingALife) {
    const std::string script = SourcePath("tests/scripts/stage1-boss-clear.txt").string();
    const SimResult run = RunSim({"--stage", "1", "--area", "1", "--script", script, "--until-scene", "16",
                                  "--frames", "6000", "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "scene"), "16");
    EXPECT_EQ(ReportField(run.report, "boss.state"), "2");
    EXPECT_EQ(ReportField(run.report, "boss.hit_points"), "0");
    // Every hit point the boss had was taken by a kicked block.
    EXPECT_EQ(ReportField(run.report, "stats.boss_hits"), "5");
    EXPECT_EQ(ReportField(run.report, "stats.deaths"), "0");
    EXPECT_EQ(ReportField(run.report, "player.lives"), "3");
    // The after-boss scene ran its 380 frames after the 120 of the defeat.
    EXPECT_EQ(ReportField(run.report, "scene_frame"), "380");
}

}  // namespace
