// The three programs' command lines: --help, --version, unknown flags, every
// input a command line names, and a missing data tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit.hpp"
#include "scenario/sim_runner.hpp"
#include "test_dir.hpp"

namespace {
namespace fs = std::filesystem;

// The game's message box has no display to open in a test.
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy ";

const std::vector<std::string> kPrograms = {"frostline", "frostline-sim", "frostline-maptool"};

// Quoted, so a build path with spaces stays one word in the shell.
std::string Program(const std::string& name) { return Quote(BuildPath(name).string()); }

// Counts line feeds, so a last line without one is not counted: "a\nb" gives 1.
size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(CommandLine, HelpVersionAndUnknownFlagsInEveryProgram) {
    for (const std::string& program : kPrograms) {
        SCOPED_TRACE(program);
        // Standard error is thrown away, so the usage must come on standard output to be found.
        const SimResult help = RunCommand(Program(program) + " --help 2>/dev/null");
        EXPECT_EQ(help.exitStatus, 0);
        // With start position 0, rfind can match only at the very beginning, which makes this a
        // starts-with test.
        EXPECT_EQ(help.output.rfind("usage:", 0), 0u) << help.output;

        const SimResult version = RunCommand(Program(program) + " --version 2>/dev/null");
        EXPECT_EQ(version.exitStatus, 0);
        // All three programs print the same leading name, and the text after "1." is left free.
        EXPECT_EQ(version.output.rfind("frostline 1.", 0), 0u) << version.output;
        EXPECT_EQ(Lines(version.output), 1u) << version.output;

        // Unknown: one line naming it, then the usage, on standard error only.
        const SimResult unknown = RunCommand(Program(program) + " --no-such-flag 2>&1 >/dev/null");
        // The order of the redirections matters: standard error is first sent to where standard
        // output goes, the captured output, and only then is standard output discarded. The other
        // way round, nothing would be captured.
        EXPECT_EQ(unknown.exitStatus, 2);
        const std::string first = unknown.output.substr(0, unknown.output.find('\n'));
        EXPECT_NE(first.find("--no-such-flag"), std::string::npos) << unknown.output;
        EXPECT_NE(unknown.output.find("usage:"), std::string::npos) << unknown.output;
    }
}

// Every file, folder or value named on the simulator's or the level tool's
// command line is checked before the run: one line naming it, and the status.
TEST(CommandLine, EveryNamedInputIsCheckedBeforeTheRun) {
    DataCopy data;
    // Unlike remove_all, this does not empty a folder: it throws if the entry is a folder with
    // something in it.
    fs::remove(data.path() / "adv");  // a data tree whose conversations are missing
    const std::string dat = Quote(data.path().string());
    // Never created, so it fails both as an input and as the parent of an output file, such as
    // a.png below.
    const std::string missing = (TestDir() / "no-such-folder").string();
    // A real map, so that in the level tool's rows only the other argument can be at fault.
    const std::string map = SourcePath("content/blockmat/b-st0-0.map").string();
    struct Case {
        std::string command;
        int status;
        std::string named;  // what the first line names
    };
    // Status 2 is for a command line that is wrong in itself: a value missing, out of range or
    // without the flag it needs. Status 1 is for a well-formed one whose file or folder cannot be
    // used. The seed 4294967296 is 2^32, one more than 32 unsigned bits hold. The conversation 0_1
    // fails because its folder was removed above.
    const std::vector<Case> cases = {
        {"frostline-sim --data " + missing, 1, missing},
        {"frostline-sim --data " + Quote(TestDir().string()), 1, TestDir().string()},
        {"frostline-sim --data " + dat + " --script " + missing + "/s.txt", 1, missing + "/s.txt"},
        {"frostline-sim --data " + dat + " --talk 0_1", 1, "0_1"},
        {"frostline-sim --data " + dat + " --stage 7", 2, "--stage"},
        {"frostline-sim --data " + dat + " --shot 3:" + missing + "/a.png", 1, missing + "/a.png"},
        {"frostline-sim --data " + dat + " --audio-out " + missing + "/a.wav", 1, missing + "/a.wav"},
        {"frostline-sim --data " + dat + " --record " + missing + "/r.txt", 1, missing + "/r.txt"},
        {"frostline-sim --data " + dat + " --trace " + missing + "/t.txt", 1, missing + "/t.txt"},
        {"frostline-sim --data " + dat + " --frames", 2, "--frames"},
        {"frostline --data " + missing, 1, missing},
        {"frostline --record", 2, "--record"},
        {"frostline --vsync sometimes", 2, "sometimes"},
        {"frostline --seed -1", 2, "-1"},
        {"frostline --seed 4294967296", 2, "4294967296"},
        {"frostline --stage 7", 2, "'7' for --stage"},
        {"frostline --stage 1 --area 2", 2, "'2' for --area"},
        {"frostline --area 1", 2, "--area"},
        {"frostline-sim --data " + dat + " --timing-log " + missing + "/t.txt", 1, missing + "/t.txt"},
        {"frostline-maptool render " + map + " " + missing + ".png --enemies " + missing, 1, missing},
        {"frostline-maptool render " + map + " " + missing + ".png --data " + missing, 1, missing},
        {"frostline-maptool check " + map + " --stage 0", 2, "--stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The command starts with the program's name, pasted straight onto the folder, so
        // BuildPath("") has to end in a separator.
        const SimResult run = RunCommand(kNoDisplay + BuildPath("").string() + c.command, true);
        EXPECT_EQ(run.exitStatus, c.status) << run.output;
        const std::string first = run.output.substr(0, run.output.find('\n'));
        EXPECT_NE(first.find(c.named), std::string::npos) << run.output;
        // Only these rows are held to a single line, since a wrong command line may be followed by
        // the usage.
        if (c.status == 1) {
            EXPECT_EQ(Lines(run.output), 1u) << run.output;
        }
    }
}

// Copied alone into an empty folder, with no data tree anywhere it looks, each
// program says where it looked and how to fix it, and exits 1.
TEST(CommandLine, MissingDataTreeIsNamedPlaceByPlace) {
    const fs::path alone = TestDir() / "alone";
    fs::create_directories(alone);
    const std::string nowhere = (TestDir() / "nowhere").string();
    const std::vector<std::string> places = [] {
        std::vector<std::string> dirs;
        // Taken from the platform code and not written out here, so the test follows the real
        // search list. Its last entry is the installed place.
        for (const kit::DataPlace& place : kit::DataSearchPlaces()) dirs.push_back(place.dir);
        return dirs;
    }();
    // On a machine with an installed tree the programs would find it and run, so there would be no
    // failure to look at.
    if (kit::HoldsDataTree(places.back())) GTEST_SKIP() << "a data tree is installed at " << places.back();
    const std::vector<std::string> runs = {"frostline", "frostline-sim --frames 5",
                                           "frostline-maptool render " +
                                               SourcePath("content/blockmat/b-st0-0.map").string() + " " +
                                               (TestDir() / "out.png").string()};
    for (const std::string& run : runs) {
        // Without a space, find gives npos and the whole text is the name. "frostline-sim --frames
        // 5" gives "frostline-sim", and the rest, with its leading space, is added to the command
        // below.
        const std::string program = run.substr(0, run.find(' '));
        SCOPED_TRACE(program);
        // The copy runs from a folder with no dat beside it, and overwriting lets the test run
        // again over an old copy.
        fs::copy_file(BuildPath(program), alone / program, fs::copy_options::overwrite_existing);
        // env takes name=value words up to the first other word, so FROSTLINE_DATA joins the
        // settings in kNoDisplay and the quoted path is the program it starts.
        const SimResult result = RunCommand(kNoDisplay + "FROSTLINE_DATA=" + Quote(nowhere) + " " +
                                                Quote((alone / program).string()) + run.substr(program.size()),
                                            true);
        EXPECT_EQ(result.exitStatus, 1) << result.output;
        // The three places are the one named by the variable, the dat folder beside the program
        // and the installed one. Each must appear in the message.
        for (const std::string& looked : {nowhere, (alone / "dat").string(), places.back()}) {
            EXPECT_NE(result.output.find(looked), std::string::npos) << looked << "\n" << result.output;
        }
        EXPECT_NE(result.output.find("--data DIR"), std::string::npos) << result.output;
    }
}

}  // namespace
