// The boss fights played through by their input scripts,
// from the level warp into the boss area to the conversation after the boss.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scenario/sim_runner.hpp"

namespace {

// Plays input scripts through the simulator and judges each run by the fields of its final report.
// Every stage has a row with its script and the boss's hit points, and one test body runs them
// all, stopping at a given scene number. A separate test lengthens the last stage's script and
// runs it twice to two different stopping scenes, so that the frame counts can be compared.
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
    // The frame count is only a ceiling: a script that fails to win ends there in another scene,
    // and the checks below fail.
    const SimResult run = RunSim({"--stage", stage, "--area", "1", "--script", script,
                                  "--until-scene", "16", "--frames", "20000", "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "scene"), "16");
    EXPECT_EQ(ReportField(run.report, "stage"), stage);
    EXPECT_EQ(ReportField(run.report, "boss.state"), "2");
    EXPECT_EQ(ReportField(run.report, "boss.hit_points"), "0");
    EXPECT_EQ(ReportField(run.report, "stats.boss_hits"), std::to_string(c.hitPoints));
    // Deaths are checked as well as lives because a death outside a boss fight is counted but
    // costs no life.
    EXPECT_EQ(ReportField(run.report, "stats.deaths"), "0");
    EXPECT_EQ(ReportField(run.report, "player.lives"), "3");
}

INSTANTIATE_TEST_SUITE_P(Stages, BossClearTest,
                         ::testing::Values(BossClear{1, "stage1-boss-clear.txt", 5},
                                           BossClear{2, "stage2-boss-clear.txt", 3},
                                           BossClear{3, "stage3-boss-clear.txt", 5},
                                           BossClear{4, "stage4-boss-clear.txt", 5},
                                           BossClear{5, "stage5-boss-clear.txt", 12},
                                           BossClear{6, "stage6-boss-clear.txt", 5}),
                         [](const ::testing::TestParamInfo<BossClear>& info) {
                             // Names a case by its stage, such as Stage5, in place of its index.
                             // Test names must be unique, so two rows may not share a stage.
                             return "Stage" + std::to_string(info.param.stage);
                         });

// After the last boss: the conversation after it (taps of the attack button
// page through it), the ending conversation, the ending picture, and after
// 500 frames the new game's opening.
TEST(BossClearEndingTest, LastBossLeadsToTheEndingPictureAndBackToTheOpening) {
    TempDir dir;
    const std::filesystem::path script = dir.path() / "ending.txt";
    {
        // The inner block closes the stream, so the whole script is on disk before the simulator
        // reads it.
        std::ofstream out(script, std::ios::binary);
        out << ReadFileBytes(SourcePath("tests/scripts/stage6-boss-clear.txt"));
        // Taps at 4300, 4306 and so on up to 8998, 784 in all, so the test need not know when each
        // page opens.
        for (int frame = 4300; frame < 9000; frame += 6) out << frame << " Z\n";
    }
    // Both runs get the same input and differ only in the scene that stops them, so the second
    // passes through the first one's frames.
    const std::vector<std::string> common{"--stage", "6", "--area", "1", "--script",
                                          script.string(), "--frames", "12000", "--report"};
    std::vector<std::string> toEnding = common;
    toEnding.insert(toEnding.end(), {"--until-scene", "37"});
    const SimResult ending = RunSim(toEnding);
    ASSERT_EQ(ending.exitStatus, 0) << ending.output;
    EXPECT_EQ(ReportField(ending.report, "stage_index"), "6");  // past the sixth stage
    EXPECT_EQ(ReportField(ending.report, "stats.deaths"), "0");

    std::vector<std::string> toOpening = common;
    toOpening.insert(toOpening.end(), {"--until-scene", "4"});
    const SimResult opening = RunSim(toOpening);
    ASSERT_EQ(opening.exitStatus, 0) << opening.output;
    EXPECT_EQ(ReportField(opening.report, "stage_index"), "0");
    // If the picture came up at frame 7000, the opening could not start before 7500.
    EXPECT_GE(std::stoi(ReportField(opening.report, "frames")),
              std::stoi(ReportField(ending.report, "frames")) + 500);
}

}  // namespace
