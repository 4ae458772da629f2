// The simulator end to end: the boot path, determinism, warps, exit statuses and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/sim_runner.hpp"

namespace {

// The same command runs twice: fixed values are checked on the first report, and the two state
// hashes must agree.
TEST(Simulator, TenFramesEndInTheOpeningSceneWithAStableReport) {
    const SimResult first = RunSim({"--frames", "10", "--report"});
    const SimResult second = RunSim({"--frames", "10", "--report"});
    ASSERT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_EQ(ReportField(first.report, "frames"), "10");
    EXPECT_EQ(ReportField(first.report, "scene"), "4");
    EXPECT_EQ(ReportField(first.report, "stage"), "1");
    EXPECT_EQ(ReportField(first.report, "player.lives"), "3");
    EXPECT_EQ(ReportField(first.report, "state_hash").size(), 18u);  // 16 hex digits, quoted
    EXPECT_EQ(ReportField(first.report, "state_hash"), ReportField(second.report, "state_hash"));
    // These fields need only be present, since ReportField gives "<missing>" for an absent one;
    // their values are left open.
    for (const char* field :
         {"area", "scene_frame", "time_left", "elapsed_seconds", "player.x", "player.y", "player.state",
          "player.hp", "boss.state", "boss.hit_points", "music.state", "music.piece", "stats.freezes",
          "stats.deaths", "stats.ice_blocks_made", "stats.enemies_spawned", "stats.boss_hits",
          "stats.load_failures", "timing.update_ms.mean", "timing.update_ms.p99",
          "timing.update_ms.max", "timing.draw_ms"}) {
        EXPECT_NE(ReportField(first.report, field), "<missing>") << field << " in " << first.report;
    }
}

TEST(Simulator, SameSeedAndScriptGiveTheSameReportAndScreenshotBytes) {
    TempDir dir;
    const auto script = dir.path() / "walk.txt";
    // A script line is a start frame, a key and an optional number of frames to hold it. The Right
    // hold overlaps the other three keys, so combined input is covered too.
    std::ofstream(script) << "# hold right, tap jump and attack\n2 Right 40\n10 Up\n12 Z 5\n20 Pad1 3\n";
    auto run = [&](const std::string& tag, const std::string& scriptPath) {
        // The runs differ just in their screenshot names and, for the last one, the script. Frames
        // count from 0, so 44 is the last of the 45.
        return RunSim({"--seed", "7", "--frames", "45", "--script", scriptPath,
                       "--shot", "3:" + (dir.path() / (tag + "-3.png")).string(),
                       "--shot", "44:" + (dir.path() / (tag + "-44.png")).string(), "--report"});
    };
    const SimResult a = run("a", script.string());
    const SimResult b = run("b", script.string());
    ASSERT_EQ(a.exitStatus, 0) << a.output;
    ASSERT_EQ(b.exitStatus, 0) << b.output;
    EXPECT_EQ(WithoutTiming(a.report), WithoutTiming(b.report));
    for (const char* frame : {"-3.png", "-44.png"}) {
        const std::string shotA = ReadFileBytes(dir.path() / (std::string("a") + frame));
        // A PNG file starts with an eight-byte signature whose second to fourth bytes spell PNG.
        // Stopping here on a short file also keeps substr(1, 3) from throwing on an empty one.
        ASSERT_GT(shotA.size(), 8u) << frame;
        EXPECT_EQ(shotA.substr(1, 3), "PNG");
        EXPECT_EQ(shotA, ReadFileBytes(dir.path() / (std::string("b") + frame))) << frame;
    }

    // The input is part of the state: another script gives another hash.
    const auto other = dir.path() / "other.txt";
    // Held from frame 40 through 49, while the run ends with frame 44.
    std::ofstream(other) << "40 Left 10\n";  // still held in the last frame
    const SimResult c = run("c", other.string());
    EXPECT_NE(ReportField(c.report, "state_hash"), ReportField(a.report, "state_hash"));
}

// --frames is an upper limit when --until-scene is given: scene 4 ends the first run after 2 of
// its 10 frames. When the limit comes first, the status is 3 but the report is still printed.
TEST(Simulator, UntilSceneExitsZeroWhenReachedAndThreeWhenFramesRunOut) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* frames;
    };
    const std::vector<Case> cases = {
        {{"--frames", "10", "--until-scene", "4"}, 0, "2"},
        {{"--until-scene", "1"}, 0, "1"},
        {{"--frames", "5", "--until-scene", "6"}, 3, "5"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--report"});
        const SimResult result = RunSim(args);
        EXPECT_EQ(result.exitStatus, c.status) << result.output;
        EXPECT_EQ(ReportField(result.report, "frames"), c.frames) << result.report;
    }
}

TEST(Simulator, StageWarpStartsTheChosenAreaAfterTheBoot) {
    struct Case {
        const char* stage;
        const char* area;
        const char* scene;
    };
    // Area 0 is expected in scene 21 and area 1 in scene 25. The numbers are strings because
    // ReportField returns the report's text unchanged.
    const Case cases[] = {{"3", "0", "21"}, {"6", "0", "21"}, {"2", "1", "25"}};
    for (const Case& c : cases) {
        const SimResult result =
            RunSim({"--stage", c.stage, "--area", c.area, "--frames", "4", "--report"});
        ASSERT_EQ(result.exitStatus, 0) << result.output;
        EXPECT_EQ(ReportField(result.report, "stage"), c.stage) << result.report;
        EXPECT_EQ(ReportField(result.report, "scene"), c.scene) << result.report;
    }
}

// --timing-log: one line per frame with the times the report sums up, so a part of a
// run can be measured frame by frame.
TEST(Simulator, TimingLogHoldsEveryFrameTheReportMeasures) {
    TempDir dir;
    const auto log = dir.path() / "timing.txt";
    const SimResult result = RunSim({"--stage", "1", "--frames", "40", "--timing-log", log.string(), "--report"});
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    std::istringstream lines(ReadFileBytes(log));
    long long frame = 0;
    double update = 0, draw = 0;
    double updateSum = 0, drawSum = 0;
    int frames = 0, drawn = 0;  // lines read, frames that drew
    // Reading stops at the end of the file or at the first thing that is not a number; the eof
    // check after the loop tells the two apart.
    while (lines >> frame >> update >> draw) {
        // Frame numbers start at 0, so each must equal the number of lines read before it.
        EXPECT_EQ(frame, frames) << "the frames in order, one line each";
        EXPECT_GE(update, 0.0) << "frame " << frame;
        EXPECT_GE(draw, 0.0) << "frame " << frame;
        // Frame 2 loads the stage and ends in its play, which draws every frame after.
        if (frame >= 3) {
            EXPECT_GT(draw, 0.0) << "frame " << frame;
        }
        updateSum += update;
        drawSum += draw;
        // A frame that did not draw has a draw time of 0. It is left out of the divisor, because
        // the report's draw mean covers drawn frames only.
        drawn += draw > 0 ? 1 : 0;
        ++frames;
    }
    EXPECT_TRUE(lines.eof()) << "every line is a frame and two times";
    // Stops the test before the divisions below if the log was empty or cut short.
    ASSERT_EQ(frames, 40);
    // The log's times are the report's: the same means, but for the log's rounding.
    const double updateMean = std::stod(ReportField(result.report, "timing.update_ms.mean"));
    const double drawMean = std::stod(ReportField(result.report, "timing.draw_ms.mean"));
    // The tolerance is a fixed part plus a relative one: a mean of 2 ms may be off by 0.00012 ms.
    EXPECT_NEAR(updateSum / frames, updateMean, 1e-4 + 1e-5 * updateMean);
    EXPECT_NEAR(drawSum / drawn, drawMean, 1e-4 + 1e-5 * drawMean);
}

TEST(Simulator, BadCommandLinesAndScriptsAreRefused) {
    TempDir dir;
    const auto badScript = dir.path() / "bad.txt";
    // The second line has the same form as "10 Up", which is accepted elsewhere, so it is the key
    // name that gets refused.
    std::ofstream(badScript) << "10 Right\n12 Jump\n";
    // In order: a stage past the sixth, an area without a stage, a missing value, a value that is
    // not a number, a shot without its frame, the bad script and an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {"--stage", "7"},
        {"--area", "1"},
        {"--frames"},
        {"--frames", "ten"},
        {"--shot", "nocolon.png"},
        {"--script", badScript.string()},
        {"--fly"},
    };
    for (const auto& args : cases) {
        const SimResult result = RunSim(args);
        EXPECT_EQ(result.exitStatus, 2) << args[0];
        // report is the last non-empty line of standard output, so this demands that nothing was
        // printed there. Standard error is not captured by RunSim.
        EXPECT_TRUE(result.report.empty()) << args[0];
    }
}
}  // namespace
