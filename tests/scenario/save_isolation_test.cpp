// A simulator run never touches a player's saves, and a test never starts
// from what a play saved in the built data tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "scenario/sim_runner.hpp"
#include "test_dir.hpp"

namespace {
namespace fs = std::filesystem;

// Every file below root (links followed to their targets' bytes) and its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(root, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        const std::string relative = fs::relative(it->path(), root, ignored).string();
        if (it->is_symlink(ignored)) {
            files[relative] = "-> " + fs::read_symlink(it->path(), ignored).string();
            it.disable_recursion_pending();
        } else {
            files[relative] = it->is_regular_file(ignored) ? ReadFileBytes(it->path()) : "folder";
        }
    }
    return files;
}

// Without --save-dir, a run that clears stage 1 and ranks its time writes
// neither into the data tree nor into the player's save folder, and removes the
// temporary folder it saved into.
TEST(SaveIsolation, SimulatorWithoutSaveDirLeavesDataTreeAndPlayerSavesAlone) {
    DataCopy data;
    const fs::path home = TestDir() / "home", temp = TestDir() / "tmp";
    fs::create_directories(home / ".local" / "share" / "frostline" / "list");
    fs::create_directories(temp);
    std::ofstream(home / ".local" / "share" / "frostline" / "list" / "rank.lst") << "a player's times\n";
    const auto dataBefore = Snapshot(data.path());
    const auto homeBefore = Snapshot(home);
    const std::string clear = SourcePath("tests/scripts/stage1-main-clear.txt").string();
    const SimResult run = RunCommand("HOME=" + Quote(home.string()) + " XDG_DATA_HOME=" +
                                     Quote((home / ".local" / "share").string()) + " TMPDIR=" +
                                     Quote(temp.string()) + " " + Quote(BuildPath("frostline-sim").string()) +
                                     " --data " + Quote(data.path().string()) + " --stage 1 --script " +
                                     Quote(clear) + " --frames 2300 --report");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "scene"), "22");  // the clear-time screen, its time ranked
    EXPECT_EQ(Snapshot(data.path()), dataBefore);
    EXPECT_EQ(Snapshot(home), homeBefore);
    EXPECT_TRUE(fs::is_empty(temp)) << "the temporary save folder is left behind";
}

// With --save-dir, the run starts from the data tree's lists copied there and
// writes its own lists there.
TEST(SaveIsolation, SaveDirIsSeededFromTheDataTreeAndWrittenTo) {
    DataCopy data;
    const std::string clear = SourcePath("tests/scripts/stage1-main-clear.txt").string();
    const SimResult run = RunSim({"--data", data.path().string(), "--save-dir", data.saves().string(), "--stage", "1",
                                  "--script", clear, "--frames", "2300", "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReadFileBytes(data.saves() / "config" / "config.cfg"),
              ReadFileBytes(SourcePath("content/config/config.cfg")));
    EXPECT_EQ(ReadFileBytes(data.saves() / "list" / "select.lst"), "/1,2,3,4,5,6\r\n1,0,0,0,0,0\r\n");
    const std::string ranks = ReadFileBytes(data.saves() / "list" / "rank.lst");
    EXPECT_EQ(ranks.substr(0, ranks.find('\r')), "32,45,50,55,60,70,80,90,100,110");
}

// A built data tree as a play leaves it (times of 32 seconds ranked, the levels
// raised, every stage open): the private trees the tests run on still start
// from the shipped lists, so the shipped ranking and levels are what a run sees.
TEST(SaveIsolation, WhatAPlaySavedInTheBuiltTreeNeverReachesATest) {
    const fs::path played = TestDir() / "played-dat";
    fs::create_directories(played);
    for (const fs::directory_entry& entry : fs::directory_iterator(BuildPath("dat"))) {
        const std::string name = entry.path().filename().string();
        if (name != "config" && name != "list") fs::create_directory_symlink(entry.path(), played / name);
    }
    fs::create_directories(played / "config");
    fs::create_directories(played / "list");
    std::ofstream(played / "config" / "config.cfg", std::ios::binary) << "/saved\r\n0,1,2,3,4,6,5,10,7,4,4\r\n";
    std::ofstream(played / "list" / "select.lst", std::ios::binary) << "/1,2,3,4,5,6\r\n1,1,1,1,1,1\r\n";
    std::string ranks;
    for (int stage = 0; stage < 6; ++stage) ranks += "32,32,32,32,45,50,55,60,70,80\r\n";
    std::ofstream(played / "list" / "rank.lst", std::ios::binary) << ranks;

    DataCopy data(played);
    for (const char* list : {"config/config.cfg", "list/select.lst", "list/rank.lst"}) {
        EXPECT_EQ(ReadFileBytes(data.path() / list), ReadFileBytes(SourcePath("content") / list)) << list;
    }
    const SimResult run = RunSim({"--data", data.path().string(), "--frames", "5", "--report"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReportField(run.report, "music.level"), "2");
    EXPECT_EQ(ReportField(run.report, "music.effect_level"), "2");
}

}  // namespace
