// The boss fights of stages 4 to 6 played through by their input scripts,
// from the level warp into the boss area to the conversation after the boss.
#include <gtest/gtest.h>

#include <string>

#include "scenario/sim_runner.hpp"

namespace {

struct BossClear {
    int stage;
    const char* script;
    int hitPoints;  // the boss's, all taken by the script
};

class BossClearTest : public ::testing::TestWithParam<BossClear> {};

TEST_P(BossClearTest, ScriptBeatsTheBossWithoutLosingALife) {
    const BossClear& c = GetParam();
    const std::string stage = std::to_string(c.stage);
    const std::string script = SourcePath(std::string("tests/scripts/") + c.script).string();
    const SimResult run = RunSim({"--stage", stage, "--area", "1", "--script", script,
                                  "--until-scene", "16", "--frames", "12000", "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "scene"), "16");
    EXPECT_EQ(ReportField(run.report, "stage"), stage);
    EXPECT_EQ(ReportField(run.report, "boss.state"), "2");
    EXPECT_EQ(ReportField(run.report, "boss.hit_points"), "0");
    EXPECT_EQ(ReportField(run.report, "stats.boss_hits"), std::to_string(c.hitPoints));
    EXPECT_EQ(ReportField(run.report, "stats.deaths"), "0");
    EXPECT_EQ(ReportField(run.report, "player.lives"), "3");
}

INSTANTIATE_TEST_SUITE_P(Stages, BossClearTest,
                         ::testing::Values(BossClear{4, "stage4-boss-clear.txt", 5},
                                           BossClear{6, "stage6-boss-clear.txt", 5}),
                         [](const ::testing::TestParamInfo<BossClear>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
