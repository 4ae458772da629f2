// The story in the running game: a new game from the title through the first
// conversation into stage 1, the conversation after stage 1's clear time leading
// to the boss, and every conversation part handing over to its next scene.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "scenario/sim_runner.hpp"

namespace {

// Holds the fast-text key from the first conversation frame of a --talk run:
// every page completes in one frame and turns in the next.
std::string FastTextScript(const TempDir& dir) {
    const auto path = dir.path() / "fast-text.txt";
    std::ofstream(path) << "3 C 600\n";
    return path.string();
}

TEST(Story, NewGameGoesThroughTheFirstConversationIntoStageOne) {
    const std::string script = SourcePath("tests/scripts/story-start.txt").string();
    const SimResult toTalk = RunSim({"--script", script, "--until-scene", "13", "--frames", "400", "--report"});
    ASSERT_EQ(toTalk.exitStatus, 0) << toTalk.output;
    EXPECT_EQ(ReportField(toTalk.report, "frames"), "166") << "the conversation plays from frame 165";
    EXPECT_EQ(ReportField(toTalk.report, "music.piece"), "\"adv_0\"");

    const SimResult run = RunSim({"--script", script, "--until-scene", "21", "--frames", "1000", "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "scene"), "21");
    EXPECT_EQ(ReportField(run.report, "stage"), "1");
    EXPECT_EQ(ReportField(run.report, "area"), "0");
    EXPECT_EQ(ReportField(run.report, "stats.load_failures"), "0");
}

TEST(Story, StageOnesClearTimeLeadsToTheSecondConversationAndTheBoss) {
    const std::string clear = ReadFileBytes(SourcePath("tests/scripts/stage1-main-clear.txt"));
    TempDir dir;
    const auto script = dir.path() / "clear-then-talk.txt";
    std::ofstream(script) << clear;
    const std::vector<std::string> warp = {"--stage", "1", "--area", "0", "--script", script.string()};
    auto runUntil = [&warp](const char* scene, const char* frames) {
        auto args = warp;
        args.insert(args.end(), {"--until-scene", scene, "--frames", frames, "--report"});
        return RunSim(args);
    };

    // The committed stage-1 clear reaches the goal: the clear-time screen starts.
    const SimResult goal = runUntil("22", "4000");
    ASSERT_EQ(goal.exitStatus, 0) << goal.output;
    const int goalFrames = std::stoi(ReportField(goal.report, "frames"));

    // 700 frames of clear time, then the second conversation is read.
    const SimResult toTalk = runUntil("15", "4000");
    ASSERT_EQ(toTalk.exitStatus, 0) << toTalk.output;
    EXPECT_EQ(std::stoi(ReportField(toTalk.report, "frames")), goalFrames + 701);
    EXPECT_EQ(ReportField(toTalk.report, "music.piece"), "\"adv_0\"");

    // With the fast-text key held from then on, the conversation ends in the boss area's start.
    std::ofstream(script, std::ios::app) << "\n" << goalFrames + 701 << " C 300\n";
    const SimResult run = runUntil("24", "4000");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "stage"), "1");
    EXPECT_LT(std::stoi(ReportField(run.report, "frames")), goalFrames + 701 + 60);
}

TEST(Story, EveryConversationPartHandsOverToItsNextScene) {
    struct Case {
        const char* talk;
        const char* scene;  // where the story goes on
        const char* stage;
    };
    const Case cases[] = {
        {"0_1", "21", "1"},  // the opening conversation, then stage 1
        {"0_2", "24", "1"},  // before the boss: the boss area starts
        {"0_3", "21", "2"},  // after the boss: the next stage
        {"4_3", "21", "6"},  // after stage 5 with every life left: stage 6
        {"5_3", "37", "7"},  // after stage 6 (StageIndex 6): the ending conversation, the ending picture
        {"5_4", "37", "6"},  // the ending after stage 5
    };
    TempDir dir;
    const std::string script = FastTextScript(dir);
    for (const Case& c : cases) {
        const SimResult run = RunSim({"--talk", c.talk, "--script", script, "--until-scene", c.scene, "--frames",
                                      "600", "--report"});
        EXPECT_EQ(run.exitStatus, 0) << c.talk << ": " << run.output;
        EXPECT_EQ(ReportField(run.report, "stage"), c.stage) << c.talk;
    }
}

// Every English conversation plays, with the fast-text key held, in exactly the
// frames of the Japanese one and hands over to the same scene: the whole-game
// script serves both languages.
TEST(Story, EveryEnglishConversationPlaysInTheFramesOfTheJapaneseOne) {
    struct Case {
        const char* talk;
        const char* scene;
    };
    const Case cases[] = {
        {"0_1", "21"}, {"0_2", "24"}, {"0_3", "21"}, {"1_2", "24"}, {"1_3", "21"}, {"2_2", "24"},
        {"2_3", "21"}, {"3_2", "24"}, {"3_3", "21"}, {"4_2", "24"}, {"4_3", "21"}, {"5_2", "24"},
        {"5_3", "37"}, {"5_4", "37"}, {"6_4", "37"},
    };
    TempDir dir;
    const std::string script = FastTextScript(dir);
    for (const Case& c : cases) {
        std::string frames[2];
        for (int english = 0; english < 2; ++english) {
            const SimResult run = RunSim({"--lang", english ? "en" : "ja", "--talk", c.talk, "--script", script,
                                          "--until-scene", c.scene, "--frames", "600", "--report"});
            EXPECT_EQ(run.exitStatus, 0) << c.talk << ": " << run.output;
            EXPECT_EQ(ReportField(run.report, "stats.load_failures"), "0") << c.talk;
            frames[english] = ReportField(run.report, "frames");
        }
        EXPECT_EQ(frames[1], frames[0]) << c.talk;
    }
}

TEST(Story, AConversationWaitsForTheReaderAtEveryPage) {
    // Without a key the first page stays on screen.
    const SimResult run = RunSim({"--talk", "0_1", "--frames", "900", "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "scene"), "13");
}

}  // namespace
