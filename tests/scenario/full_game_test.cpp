// The whole game from boot, played by one input script: the title, a new game,
// every conversation, the six main areas and the six bosses, the ending picture
// and back to the title, with no life lost; in Japanese, and with the same
// script in English, whose conversations have the same pages.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scenario/sim_runner.hpp"

namespace {

constexpr int kSceneStagePlay = 21;
constexpr int kSceneBossFight = 25;
constexpr int kSceneEnding = 37;
constexpr int kSceneReset = 1;

class FullGame : public ::testing::TestWithParam<const char*> {};

TEST_P(FullGame, ScriptPlaysFromTheTitleToTheEndingAndBack) {
    TempDir dir;
    const std::filesystem::path trace = dir.path() / "trace.txt";
    // The game starts in scene 1 too: look for the reset only after the first frame.
    const SimResult run = RunSim({"--lang", GetParam(), "--script", SourcePath("tests/scripts/full-game.txt").string(),
                                  "--until-scene", std::to_string(kSceneReset), "--until-after", "10",
                                  "--frames", "80000", "--trace", trace.string(), "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "stats.deaths"), "0");
    EXPECT_EQ(ReportField(run.report, "player.lives"), "3");
    // Every boss's hit points were taken: 5, 3, 5, 5, 12 and 5.
    EXPECT_EQ(ReportField(run.report, "stats.boss_hits"), "35");

    // The trace shows each stage's main area and then its boss fight, in order,
    // each met once, and the ending picture before the reset.
    std::ifstream in(trace);
    std::string line;
    std::vector<std::pair<int, int>> areas;  // (stage index, scene) as they come
    bool endingSeen = false;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long long frame = 0;
        int scene = 0, stage = 0;
        fields >> frame >> scene >> stage;
        if (scene == kSceneEnding) endingSeen = true;
        if (scene != kSceneStagePlay && scene != kSceneBossFight) continue;
        if (areas.empty() || areas.back() != std::make_pair(stage, scene)) areas.emplace_back(stage, scene);
    }
    std::vector<std::pair<int, int>> expected;
    for (int stage = 0; stage < 6; ++stage) {
        expected.emplace_back(stage, kSceneStagePlay);
        expected.emplace_back(stage, kSceneBossFight);
    }
    EXPECT_EQ(areas, expected);
    EXPECT_TRUE(endingSeen);
}

INSTANTIATE_TEST_SUITE_P(Languages, FullGame, ::testing::Values("ja", "en"));

}  // namespace
