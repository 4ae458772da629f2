// The front end played through the simulator on private data trees: the
// options saved and read back, a stage chosen in the stage select and ranked,
// saving when the data tree is read-only, and damaged lists.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/sim_runner.hpp"
#include "test_dir.hpp"

namespace {
namespace fs = std::filesystem;

// From boot: the opening is skipped at frame 30 and the title takes input
// after its 64-frame fade-in.
constexpr const char* kToOptions = "30 Z\n100 Down\n110 Z\n";
// In the options (entered at frame 175): both levels from 2 to 4, each heard
// with Z, confirm (saves), back to the title.
constexpr const char* kRaiseBothLevels =
    "200 Down\n210 Down\n220 Right\n230 Right\n240 Z\n250 Down\n260 Right\n270 Right\n280 Z\n"
    "290 Down\n300 Z\n310 Down\n320 Z\n";
// Title, stage select (entered at frame 175), stage 1 chosen at frame 200:
// the area starts in frame 201, 199 frames later than after the level warp.
constexpr const char* kToStageOne = "30 Z\n100 Down\n105 Down\n110 Z\n200 Z\n";
constexpr int kStageOneShift = 199;

std::string WriteScript(const std::string& name, const std::string& text) {
    const fs::path path = TestDir() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// The committed stage-1 clear script (written for the level warp), every
// event moved later by shift frames.
std::string ShiftedClearScript(int shift) {
    std::istringstream lines(ReadFileBytes(SourcePath("tests/scripts/stage1-main-clear.txt")));
    std::string out, line;
    while (std::getline(lines, line)) {
        line = line.substr(0, line.find('#'));
        const size_t digits = line.find_first_not_of("0123456789");
        if (digits == 0 || line.empty()) continue;
        out += std::to_string(std::stoi(line.substr(0, digits)) + shift) + line.substr(digits) + "\n";
    }
    return out;
}

// Mean difference per channel between two screenshots over ranking row i
// (place label and time, centred on y = 200 + 30 i).
double RowDifference(const fs::path& a, const fs::path& b, int row) {
    SDL_Surface* first = IMG_Load(a.string().c_str());
    SDL_Surface* second = IMG_Load(b.string().c_str());
    double sum = 0;
    int count = 0;
    if (first != nullptr && second != nullptr) {
        SDL_Surface* x = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* y = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_ARGB8888, 0);
        for (int py = 190 + 30 * row; py < 210 + 30 * row; ++py) {
            for (int px = 225; px < 475; ++px) {
                const Uint32 p = static_cast<const Uint32*>(x->pixels)[py * x->pitch / 4 + px];
                const Uint32 q = static_cast<const Uint32*>(y->pixels)[py * y->pitch / 4 + px];
                for (int shift = 0; shift < 24; shift += 8) {
                    sum += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                    ++count;
                }
            }
        }
        SDL_FreeSurface(x);
        SDL_FreeSurface(y);
    }
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return count > 0 ? sum / count : -1.0;
}

// The eleven numbers of a settings file's second line.
std::string ConfigValues(const fs::path& file) {
    const std::string bytes = ReadFileBytes(file);
    const size_t start = bytes.find('\n') + 1;
    return bytes.substr(start, bytes.find('\r', start) - start);
}

TEST(FrontEnd, RaisedVolumesAreSavedAndReadBackByTheNextRun) {
    DataCopy data;
    ASSERT_EQ(ConfigValues(data.path() / "config" / "config.cfg"), "0,1,2,3,4,6,5,10,7,2,2");
    const fs::path config = data.saves() / "config" / "config.cfg";
    const std::string script = WriteScript("options.txt", std::string(kToOptions) + kRaiseBothLevels);
    const SimResult first = RunSim({"--data", data.path().string(), "--save-dir", data.saves().string(),
                                    "--frames", "400", "--script", script, "--report"});
    ASSERT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_EQ(ReportField(first.report, "scene"), "6");  // back in the title
    EXPECT_EQ(ConfigValues(config), "0,1,2,3,4,6,5,10,7,4,4");
    EXPECT_EQ(ReadFileBytes(config).substr(0, 1), "/");  // the header line is kept

    const SimResult next = RunSim({"--data", data.path().string(), "--save-dir", data.saves().string(),
                                   "--frames", "5", "--report"});
    EXPECT_EQ(ReportField(next.report, "music.level"), "4");
    EXPECT_EQ(ReportField(next.report, "music.effect_level"), "4");
}

TEST(FrontEnd, StageChosenInTheSelectIsClearedRankedAndReturnsToTheTitle) {
    DataCopy data;
    std::ofstream(data.path() / "list" / "select.lst", std::ios::binary) << "/1,2,3,4,5,6\r\n1,0,0,0,0,0\r\n";
    const std::string script = WriteScript("select.txt", kToStageOne + ShiftedClearScript(kStageOneShift));
    const fs::path shots = TestDir();
    const SimResult goal = RunSim({"--data", data.path().string(), "--save-dir", data.saves().string(),
                                   "--script", script, "--frames", "4000",
                                   "--until-scene", "22", "--report"});
    ASSERT_EQ(goal.exitStatus, 0) << goal.output;
    EXPECT_EQ(ReportField(goal.report, "elapsed_seconds"), "32");
    // The clear-time screen's frame f is run frame first + f.
    const int first = std::stoi(ReportField(goal.report, "frames"));
    auto shot = [&](int f) { return std::to_string(first + f) + ":" + (shots / (std::to_string(f) + ".png")).string(); };

    const SimResult run = RunSim({"--data", data.path().string(), "--save-dir", data.saves().string(),
                                  "--script", script, "--frames", std::to_string(first + 710),
                                  "--shot", shot(269), "--shot", shot(275), "--shot", shot(285),
                                  "--shot", shot(295), "--shot", shot(405), "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // 700 frames of clear time, then the new-game reset and the title menu
    // with its music: a stage from the select has no conversation after it.
    EXPECT_EQ(ReportField(run.report, "scene"), "6");
    EXPECT_EQ(ReportField(run.report, "music.piece"), "\"ttl_0\"");
    EXPECT_EQ(ReportField(run.report, "player.lives"), "3");
    // 32 seconds beat the shipped 45 and takes the first place.
    const std::string ranks = ReadFileBytes(data.saves() / "list" / "rank.lst");
    EXPECT_EQ(ranks.substr(0, ranks.find('\r')), "32,45,50,55,60,70,80,90,100,110");
    EXPECT_EQ(std::count(ranks.begin(), ranks.end(), '\n'), 6);
    // The new first row blinks 10 frames on, 10 off from f = 270 and stays from 400;
    // the second row stays (only the dimmed stage behind it moves).
    const fs::path on = shots / "275.png", off = shots / "285.png";
    EXPECT_GT(RowDifference(on, off, 0), 20.0);
    EXPECT_LT(RowDifference(on, off, 1), 5.0);
    EXPECT_LT(RowDifference(shots / "269.png", on, 0), 5.0);
    EXPECT_LT(RowDifference(shots / "295.png", on, 0), 5.0);
    EXPECT_LT(RowDifference(shots / "405.png", on, 0), 5.0);

    // The title fades in from black and takes input after 64 frames; its
    // cursor stands on the stage select, so Z opens it again.
    const std::string again = WriteScript("again.txt", ReadFileBytes(script) + std::to_string(first + 780) + " Z\n");
    const SimResult back = RunSim({"--data", data.path().string(), "--script", again, "--frames",
                                   std::to_string(first + 900), "--report"});
    ASSERT_EQ(back.exitStatus, 0) << back.output;
    EXPECT_EQ(ReportField(back.report, "scene"), "9");
}

// A data tree the game cannot write: the folders of the lists are made
// read-only; as root, where permissions do not hold, they are files.
void MakeListsUnwritable(const fs::path& data) {
    for (const char* folder : {"config", "list"}) {
        const fs::path path = data / folder;
        if (::geteuid() == 0) {
            fs::remove_all(path);
            std::ofstream(path) << "not a folder";
        } else {
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
        }
    }
}

TEST(FrontEnd, ReadOnlyDataTreeSavesIntoTheSaveFolder) {
    DataCopy data;
    MakeListsUnwritable(data.path());
    const fs::path saves = TestDir() / "saves";
    // The levels the game starts with: the data tree's (2), or 0 where its lists cannot be read.
    const SimResult before = RunSim({"--data", data.path().string(), "--save-dir", saves.string(),
                                     "--frames", "2", "--report"});
    const std::string raised = std::to_string(std::stoi(ReportField(before.report, "music.level")) + 2);
    const std::string script = WriteScript("options.txt", std::string(kToOptions) + kRaiseBothLevels);
    const SimResult options = RunSim({"--data", data.path().string(), "--save-dir", saves.string(),
                                      "--frames", "400", "--script", script, "--report"});
    ASSERT_EQ(options.exitStatus, 0) << options.output;
    EXPECT_EQ(ConfigValues(saves / "config" / "config.cfg"), "0,1,2,3,4,6,5,10,7," + raised + "," + raised);

    const std::string clear = SourcePath("tests/scripts/stage1-main-clear.txt").string();
    const SimResult stage = RunSim({"--data", data.path().string(), "--save-dir", saves.string(), "--stage", "1",
                                    "--script", clear, "--frames", "2200", "--report"});
    ASSERT_EQ(stage.exitStatus, 0) << stage.output;
    EXPECT_EQ(ReadFileBytes(saves / "list" / "select.lst"), "/1,2,3,4,5,6\r\n1,0,0,0,0,0\r\n");
    EXPECT_TRUE(fs::is_regular_file(saves / "list" / "rank.lst"));
    // The save folder's copy is read first: the next run hears the saved levels.
    const SimResult next = RunSim({"--data", data.path().string(), "--save-dir", saves.string(), "--frames", "5",
                                   "--report"});
    EXPECT_EQ(ReportField(next.report, "music.level"), raised);
    for (const char* folder : {"config", "list"}) {
        std::error_code ignored;
        fs::permissions(data.path() / folder, fs::perms::owner_all, ignored);
    }
}

struct JunkCase {
    const char* name;
    std::string bytes;
};

TEST(FrontEnd, JunkInEveryListBootsAndPlays) {
    const std::vector<JunkCase> junk{
        {"empty", ""},
        {"binary", std::string("\0\xff\x80,\n\r\x01\x02,,\n\xfe", 12)},
        {"megabyte without a line feed", std::string(1 << 20, '7')},
        {"huge and negative numbers",
         "/h\n-99999999999,99999999999,-1,16,2147483648,5,-5,999,-,+,\n-99999,99999,00000,4.5,1e9\n"},
    };
    for (const JunkCase& c : junk) {
        DataCopy data;
        for (const char* list : {"config/config.cfg", "list/select.lst", "list/rank.lst"}) {
            std::ofstream(data.path() / list, std::ios::binary) << c.bytes;
        }
        const std::string clear = SourcePath("tests/scripts/stage1-main-clear.txt").string();
        // Boot, then stage 1 played to its goal and ranked.
        const SimResult run = RunSim({"--data", data.path().string(), "--save-dir", data.saves().string(),
                                      "--stage", "1", "--script", clear,
                                      "--frames", "2300", "--report"});
        ASSERT_EQ(run.exitStatus, 0) << c.name << "\n" << run.output;
        EXPECT_EQ(ReportField(run.report, "scene"), "22") << c.name;
        EXPECT_EQ(ReportField(run.report, "elapsed_seconds"), "32") << c.name;
        // Every place the list could not give a time for is empty, so the 32
        // seconds enter stage 1's row, and the list is written whole, a row for
        // each stage.
        const std::string ranks = ReadFileBytes(data.saves() / "list" / "rank.lst");
        EXPECT_EQ(std::count(ranks.begin(), ranks.end(), '\n'), 6) << c.name;
        const std::string first = "," + ranks.substr(0, ranks.find('\r')) + ",";
        EXPECT_NE(first.find(",32,"), std::string::npos) << c.name << ": " << first;
        // And the title with its menu, from boot.
        const SimResult title = RunSim({"--data", data.path().string(), "--save-dir", data.saves().string(),
                                        "--script", WriteScript("z.txt", "30 Z\n"),
                                        "--frames", "200", "--report"});
        EXPECT_EQ(ReportField(title.report, "scene"), "6") << c.name;
    }
}

// Saved lists that exist but cannot be read (folders where their files should
// be: the tests run as root, who reads any file): the game boots, plays and
// ranks on the data tree's lists, saves what it can, and leaves the folders and
// what they hold alone.
TEST(FrontEnd, UnreadableSavedListsLoseNothingAndTheGamePlays) {
    DataCopy data;
    const fs::path saves = data.saves();
    const std::vector<std::string> unreadable{"config/config.cfg", "list/rank.lst"};
    for (const std::string& list : unreadable) {
        fs::create_directories(saves / list);
        std::ofstream(saves / list / "kept") << "the player's";
    }
    const std::string clear = SourcePath("tests/scripts/stage1-main-clear.txt").string();
    const SimResult run = RunSim({"--data", data.path().string(), "--save-dir", saves.string(), "--stage", "1",
                                  "--script", clear, "--frames", "2300", "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "scene"), "22");
    EXPECT_EQ(ReportField(run.report, "elapsed_seconds"), "32");
    EXPECT_EQ(ReportField(run.report, "music.level"), "2");  // the data tree's settings
    EXPECT_EQ(ReadFileBytes(saves / "list" / "select.lst"), "/1,2,3,4,5,6\r\n1,0,0,0,0,0\r\n");
    for (const std::string& list : unreadable) {
        EXPECT_EQ(ReadFileBytes(saves / list / "kept"), "the player's") << list;
        EXPECT_EQ(ReadFileBytes(data.path() / list), ReadFileBytes(SourcePath("content/" + list))) << list;
    }
    const SimResult title = RunSim({"--data", data.path().string(), "--save-dir", saves.string(), "--script",
                                    WriteScript("z.txt", "30 Z\n"), "--frames", "200", "--report"});
    EXPECT_EQ(ReportField(title.report, "scene"), "6");
}

}  // namespace
