// The level designers' map tool, run as a program on fixture maps.
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "terrain_fixture.hpp"

namespace {

// Runs the built map tool through the shell and judges it from outside, by its exit status, its
// printed text and the picture it writes. Maps come from the fixture folder, from the game's
// content or from temporary files written just before the run. In the checks with a fixed status,
// 0 means no problem, 1 a flawed or unreadable map and 2 wrong usage.
const std::string kTool = std::string(FROSTLINE_BUILD_DIR) + "/frostline-maptool";
const std::string kMaps = std::string(FROSTLINE_SOURCE_DIR) + "/tests/fixtures/maps/";

struct RunResult {
    int status;
    std::string output;
};

// The shell splits the string at spaces, which lets one argument carry a path and its options.
// Error output is merged into the same pipe, so a message is found whichever stream it was printed
// to.
RunResult RunTool(const std::string& arguments) {
    RunResult result{-1, ""};
    std::FILE* pipe = popen((kTool + " " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    // Lines longer than 511 bytes arrive in pieces and are joined again by the appending.
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    // pclose waits for the program and returns a wait status, not the exit code. A run ended by a
    // signal becomes -1, as does a pipe that could not be opened.
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

class MapTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a build without the tool reports
        // skips, not failures.
        if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "frostline-maptool is not built";
    }
};

TEST_F(MapTool, CheckReportsSizesObjectsAndProblems) {
    // 100 columns, enough to contain the stage 1 goal in column 78 (6240 / 80). The sample map,
    // with 60, fails the same check.
    const std::string wide = WriteMapFile("wide.map", "p" + std::string(99, '#'));
    const std::string lineEnds = WriteMapFile("line-ends.map", "\r\n\n");
    std::ifstream in(std::string(FROSTLINE_SOURCE_DIR) + "/content/blockmat/b-st0-0.map", std::ios::binary);
    const std::string stage1((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The added line end must not become an eleventh row: the expected size stays 80 x 10.
    const std::string savedByAnEditor = WriteMapFile("b-st0-0.map", stage1 + "\r\n");
    struct Case {
        std::string arguments;
        int status;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {kMaps + "sample.map", 0,
         {"size: 60 x 11 cells (4800 x 880 px)", "start: column 3, row 4 -> (280, 280)",
          "carts: 2 (16,8) (26,8)", "balloons: 1 (10,2)", "'z' flat rail: 24", "'~' water: 2"}},
        {kMaps + "flawed.map", 1,
         {"10 cells beyond the table", "17 carts: only the first 16", "no heroine start"}},
        {lineEnds, 1, {"the map has 0 columns"}},
        {savedByAnEditor + " --stage 1", 0, {"size: 80 x 10 cells (6400 x 800 px)"}},
        {kMaps + "sample.map --stage 1", 1, {"goal at x 6240 (column 78) lies outside the map's 60 columns"}},
        {wide + " --stage 1", 0, {"size: 100 x 1 cells"}},
        {kMaps + "no-such.map", 1, {"cannot open the file"}},
        {"", 2, {"usage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const RunResult r = RunTool("check " + c.arguments);
        EXPECT_EQ(r.status, c.status) << r.output;
        for (const std::string& text : c.expected) {
            EXPECT_NE(r.output.find(text), std::string::npos) << "missing: " << text << "\n" << r.output;
        }
    }
}

// Warnings about cells that read wrong in play: water boxes that overlap, and
// cells whose picture the stage named does not load; boss areas checked as such.
TEST_F(MapTool, CheckWarnsAboutWaterAndUnloadedPictures) {
    // Row 0 has water at columns 1, 4 and 8. The first two are 3 apart and overlap, as a box is 4
    // cells wide; 4 and 8 just touch, so that pair must not be reported.
    const std::string water = WriteMapFile("water.map", "p~  ~   ~   \n  ~~        ");
    const std::string mixed = WriteMapFile("mixed.map", "pMM_oz#T~   ");
    // The stage option counts from 1 and the file name from 0, so b-st3-1.map goes with stage 4.
    const std::string boss = WriteMapFile("b-st3-1.map", "#    #\n######");
    const std::string stage1Boss = WriteMapFile("b-st0-1.map", "#    #\n######");
    struct Case {
        std::string arguments;
        std::vector<std::string> expected, absent;
    };
    const std::vector<Case> cases = {
        {water,
         {"water at column 1 and column 4 of row 0 is closer than 4 cells",
          "water at column 2 and column 3 of row 1"},
         {"column 4 and column 8", "stage"}},
        {mixed + " --stage 1",
         {"stage 1 does not load the picture of 'M' (damaging block): 2 cells are invisible there, "
          "the first at column 1, row 0",
          "picture of '_' (cart): 1 cell is invisible there, the first at column 3",
          "picture of 'o' (balloon)", "picture of 'z' (flat rail)"},
         {"of '#'", "of 'T'", "of '~'", "of 'p'", "closer than"}},
        {mixed + " --stage 4", {"stage 4 does not load the picture of 'o'"}, {"of 'M'", "of '_'", "of 'z'"}},
        {mixed + " --stage 3", {"stage 3 does not load the picture of 'M'"}, {"of 'o'"}},
        {mixed, {}, {"does not load"}},
        // A boss area has no goal; only stage 1's starts her at the map's start.
        {boss + " --stage 4", {"start: none"}, {"goal", "no heroine start"}},
        {stage1Boss + " --stage 1", {"no heroine start"}, {"goal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const RunResult r = RunTool("check " + c.arguments);
        // Rules out a usage error and leaves open whether a warning makes the status 0 or 1.
        EXPECT_NE(r.status, 2) << r.output;
        for (const std::string& text : c.expected) {
            EXPECT_NE(r.output.find(text), std::string::npos) << "missing: " << text << "\n" << r.output;
        }
        // Guards against false warnings: these texts must not appear anywhere in the output.
        for (const std::string& text : c.absent) {
            EXPECT_EQ(r.output.find(text), std::string::npos) << "unexpected: " << text << "\n" << r.output;
        }
    }
}

TEST_F(MapTool, RenderDrawsTheWholeMap) {
    const std::string out = TempMapPath("sample.png");
    // A picture left by an earlier run would let the load below succeed even if the tool wrote
    // nothing.
    std::filesystem::remove(out);
    const RunResult r = RunTool("render " + kMaps + "sample.map " + out + " --enemies " + kMaps +
                                "sample.str --scale 8");
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* picture = IMG_Load(out.c_str());
    ASSERT_NE(picture, nullptr);
    // The scale is pixels per cell: 60 columns at 8 give a width of 480, and 11 rows a height of
    // 88.
    EXPECT_EQ(picture->w, 60 * 8);
    EXPECT_EQ(picture->h, 11 * 8);
    SDL_FreeSurface(picture);
    EXPECT_EQ(RunTool("render " + kMaps + "no-such.map " + out).status, 1);
}

}  // namespace
