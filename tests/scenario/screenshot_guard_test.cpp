// The screenshots of the committed scripts compared, pixel for pixel, with the
// reference hashes in tests/scenario/screenshot_hashes.txt: any change to the
// drawing that moves a single pixel of these frames fails here.
//
// The hash covers the decoded pixels (width, height and the RGB of every
// pixel), not the PNG bytes, so a change of PNG encoder settings does not count.
//
// When a content or game change legitimately changes the pictures, look at the
// new screenshots, then rewrite the table with
//   FROSTLINE_SHOT_HASHES_OUT=$PWD/tests/scenario/screenshot_hashes.txt
//       build/test_scenario --gtest_filter='ScreenshotGuard*'   (one command line)
// (the variable names the file the test writes the new table into; the run
// then reports the differences without failing). Keep the screenshots for a
// look with FROSTLINE_SHOT_DIR=folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scenario/sim_runner.hpp"
#include "test_dir.hpp"

namespace {
namespace fs = std::filesystem;

struct ShotRun {
    const char* name;
    std::vector<std::string> args;  // the simulator's arguments before the shots
    std::vector<int> frames;        // the frames saved and compared
    const char* script = "";        // an input script of its own, when the run needs one
    // Saved lists the run starts from instead of the shipped ones: path in the save folder, text.
    std::vector<std::pair<const char*, const char*>> saved = {};
};

std::string Script(const char* file) { return SourcePath(std::string("tests/scripts/") + file).string(); }

// Frames chosen for what they show: freeze spray, frozen enemies and ice
// blocks, the moving platform, the status display, the boss and its shots,
// and the front end's opening, title and first conversation.
std::vector<ShotRun> ShotRuns() {
    return {
        {"stage1",
         {"--stage", "1", "--script", Script("stage1-main-clear.txt"), "--until-scene", "22"},
         {100, 480, 540, 650, 705, 870, 1100, 1540, 1800, 2160}},
        {"stage4-boss",
         {"--stage", "4", "--area", "1", "--script", Script("stage4-boss-clear.txt"), "--until-scene",
          "16", "--frames", "12000"},
         {170, 215, 600, 950, 1725, 1790}},
        {"story", {"--script", Script("story-start.txt"), "--frames", "400"}, {5, 90, 185, 330}},
        // In English: the opening picture, the title and stage 1 with its status
        // display (the story start), the first page of the first conversation, the
        // options and the stage select (Z skips the opening, the title takes keys from
        // frame 76, a menu's screen follows a 64-frame fade) with the message of a
        // locked stage and with every stage open, the pause menu, the stage-1 clear
        // time and ranking, stage 3's boss with its title card, game over (standing
        // still in the stage-2 boss fight) and the ending picture after the last
        // conversation raced with the fast-text key.
        {"en-opening", {"--lang", "en", "--frames", "80"}, {70}},
        {"en-story", {"--lang", "en", "--script", Script("story-start.txt"), "--frames", "400"}, {90, 330}},
        {"en-talk", {"--lang", "en", "--talk", "0_1", "--frames", "80"}, {75}},
        {"en-options", {"--lang", "en", "--frames", "200"}, {190}, "10 Z\n80 Down\n90 Z\n"},
        {"en-select",
         {"--lang", "en", "--frames", "240"},
         {190, 230},
         "10 Z\n80 Down\n84 Down\n90 Z\n200 Down\n210 Z\n"},
        {"en-select-open",
         {"--lang", "en", "--frames", "200"},
         {190},
         "10 Z\n80 Down\n84 Down\n90 Z\n",
         {{"list/select.lst", "/1,2,3,4,5,6\r\n1,1,1,1,1,1\r\n"}}},
        {"en-pause", {"--lang", "en", "--stage", "1", "--frames", "330"}, {320}, "300 Escape\n310 Down\n"},
        {"en-stage1", {"--lang", "en", "--stage", "1", "--script", Script("stage1-main-clear.txt"), "--frames", "2670"},
         {1100, 2349, 2649}},
        {"en-boss", {"--lang", "en", "--stage", "3", "--area", "1", "--frames", "80"}, {70}},
        {"en-game-over", {"--lang", "en", "--stage", "2", "--area", "1", "--frames", "6840"}, {6833}},
        {"en-ending", {"--lang", "en", "--talk", "6_4", "--frames", "120"}, {111}, "3 C 2000\n"},
    };
}

// FNV-1a over the size and the RGB bytes of every pixel, row by row.
std::uint64_t PixelHash(const fs::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (loaded == nullptr) return 0;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return 0;
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (int v : {rgb->w, rgb->h}) {
        for (int shift = 0; shift < 32; shift += 8) add(static_cast<std::uint8_t>(v >> shift));
    }
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
        for (int x = 0; x < rgb->w * 3; ++x) add(row[x]);
    }
    SDL_FreeSurface(rgb);
    return hash;
}

std::string Key(const std::string& run, int frame) { return run + " " + std::to_string(frame); }

// "run frame hash" lines; '#' starts a comment.
std::map<std::string, std::string> ReadTable(const fs::path& path) {
    std::map<std::string, std::string> table;
    std::istringstream lines(ReadFileBytes(path));
    std::string line;
    while (std::getline(lines, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string run, hash;
        int frame = 0;
        if (fields >> run >> frame >> hash) table[Key(run, frame)] = hash;
    }
    return table;
}

std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

TEST(ScreenshotGuard, CommittedScriptsDrawTheReferencePixels) {
    const char* out = std::getenv("FROSTLINE_SHOT_HASHES_OUT");
    const char* keep = std::getenv("FROSTLINE_SHOT_DIR");
    const fs::path shots = keep != nullptr ? fs::path(keep) : TestDir();
    fs::create_directories(shots);
    const auto reference = ReadTable(SourcePath("tests/scenario/screenshot_hashes.txt"));

    std::string table =
        "# Pixel hashes of the screenshots of screenshot_guard_test.cpp: run, frame, hash.\n"
        "# Rewritten by the test when FROSTLINE_SHOT_HASHES_OUT names this file.\n";
    for (const ShotRun& run : ShotRuns()) {
        std::vector<std::string> args = run.args;
        if (*run.script != '\0') {
            const fs::path script = shots / (std::string(run.name) + ".txt");
            std::ofstream(script, std::ios::binary) << run.script;
            args.push_back("--script");
            args.push_back(script.string());
        }
        if (!run.saved.empty()) {
            const fs::path save = shots / (std::string(run.name) + "-save");
            fs::remove_all(save);
            for (const auto& [path, text] : run.saved) {
                fs::create_directories((save / path).parent_path());
                std::ofstream(save / path, std::ios::binary) << text;
            }
            args.push_back("--save-dir");
            args.push_back(save.string());
        }
        for (int frame : run.frames) {
            args.push_back("--shot");
            args.push_back(std::to_string(frame) + ":" +
                           (shots / (std::string(run.name) + "-" + std::to_string(frame) + ".png")).string());
        }
        args.push_back("--report");
        const SimResult result = RunSim(args);
        ASSERT_EQ(result.exitStatus, 0) << run.name << "\n" << result.output;
        for (int frame : run.frames) {
            const fs::path png = shots / (std::string(run.name) + "-" + std::to_string(frame) + ".png");
            ASSERT_TRUE(fs::exists(png)) << png;
            const std::string hash = Hex(PixelHash(png));
            table += std::string(run.name) + " " + std::to_string(frame) + " " + hash + "\n";
            const auto want = reference.find(Key(run.name, frame));
            const std::string expected = want == reference.end() ? "(none)" : want->second;
            if (out != nullptr) {
                if (expected != hash) std::printf("changed: %s frame %d\n", run.name, frame);
            } else {
                EXPECT_EQ(hash, expected) << run.name << " frame " << frame
                                          << " drew other pixels (see the header of this test)";
            }
        }
    }
    if (out != nullptr) {
        std::ofstream(out, std::ios::binary) << table;
        std::printf("%s", table.c_str());
    }
}

}  // namespace
