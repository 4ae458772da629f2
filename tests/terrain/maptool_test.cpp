// The level designers' map tool, run as a program on fixture maps.
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "terrain_fixture.hpp"

namespace {

const std::string kTool = std::string(FROSTLINE_BUILD_DIR) + "/frostline-maptool";
const std::string kMaps = std::string(FROSTLINE_SOURCE_DIR) + "/tests/fixtures/maps/";

struct RunResult {
    int status;
    std::string output;
};

RunResult RunTool(const std::string& arguments) {
    RunResult result{-1, ""};
    std::FILE* pipe = popen((kTool + " " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

class MapTool : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "frostline-maptool is not built";
    }
};

TEST_F(MapTool, CheckReportsSizesObjectsAndProblems) {
    const std::string wide = WriteMapFile("wide.map", "p" + std::string(99, '#'));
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
         {"the map has 0 columns", "10 cells beyond the table", "17 carts: only the first 16",
          "no heroine start"}},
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

TEST_F(MapTool, RenderDrawsTheWholeMap) {
    const std::string out = TempMapPath("sample.png");
    std::filesystem::remove(out);
    const RunResult r = RunTool("render " + kMaps + "sample.map " + out + " --enemies " + kMaps +
                                "sample.str --scale 8");
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* picture = IMG_Load(out.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 60 * 8);
    EXPECT_EQ(picture->h, 11 * 8);
    SDL_FreeSurface(picture);
    EXPECT_EQ(RunTool("render " + kMaps + "no-such.map " + out).status, 1);
}

}  // namespace
