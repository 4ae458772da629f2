// The whole game from boot, played by one input script: the title, a new game,
// every conversation, the six main areas and the six bosses, the ending picture
// and back to the title, with no life lost; in Japanese, and with the same
// script in English, whose conversations have the same pages.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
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
    const std::filesystem::path memory = dir.path() / "memory.txt";
    // The game starts in scene 1 too: look for the reset only after the first frame.
    const SimResult run = RunSim({"--lang", GetParam(), "--script", SourcePath("tests/scripts/full-game.txt").string(),
                                  "--until-scene", std::to_string(kSceneReset), "--until-after", "10",
                                  "--frames", "80000", "--trace", trace.string(), "--memory-log",
                                  memory.string(), "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // The whole game never holds more than 160 MB (it peaks at about 145 MB,
    // in the fourth boss fight, with the turns and stretches its effects keep).
    // The largest child this test has waited for is the simulator.
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    constexpr long kPeakKbAtMost = 160'000;
    std::printf("peak: %ld kB resident\n", children.ru_maxrss);
    EXPECT_LE(children.ru_maxrss, kPeakKbAtMost);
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

    // Memory stays flat: every area start holds about what the first one held.
    // What an area loads and keeps while it plays is freed when the next one
    // loads, so the starts differ only by the size of their own pictures and
    // music and by how the allocator's free pages fall (a few per cent); a
    // picture, a kept surface or an arena left over from each area would add
    // its share at every start (before they were freed, the sixth stage
    // started with 60 % more than the first).
    constexpr double kMostAboveFirst = 1.15;
    std::ifstream log(memory);
    std::vector<long long> starts;
    for (long long frame = 0, stage = 0, area = 0, residentKb = 0; log >> frame >> stage >> area >> residentKb;) {
        starts.push_back(residentKb);
    }
    ASSERT_EQ(starts.size(), expected.size());
    for (size_t i = 0; i < starts.size(); ++i) {
        std::printf("area start %zu (stage %d, %s): %lld kB resident\n", i, expected[i].first + 1,
                    expected[i].second == kSceneBossFight ? "boss" : "main", starts[i]);
        EXPECT_LE(static_cast<double>(starts[i]), static_cast<double>(starts[0]) * kMostAboveFirst)
            << "area start " << i << " holds " << starts[i] << " kB, the first " << starts[0] << " kB";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FullGame, ::testing::Values("ja", "en"));

}  // namespace
