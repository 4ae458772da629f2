// Where the data tree is found, and where the saved lists go for each place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kit.hpp"
#include "test_dir.hpp"

namespace {
namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A data tree with the mark file and a shipped rank list, and a save folder.
class DataSearch : public ::testing::Test {
protected:
    void SetUp() override {
        tree_ = TestDir() / "tree";
        saves_ = TestDir() / "saves";
        fs::create_directories(tree_ / "font");
        fs::create_directories(tree_ / "list");
        std::ofstream(tree_ / kit::kDataTreeMark) << "font";
        std::ofstream(tree_ / "list" / "rank.lst", std::ios::binary) << "shipped\r\n";
        kit::SetSaveDirectory(saves_.string());
        unsetenv("FROSTLINE_DATA");
    }
    void TearDown() override {
        unsetenv("FROSTLINE_DATA");
        kit::SetDataDirectory("");
        kit::SetListsInDataTree(true);
    }
    fs::path tree_, saves_;
};

TEST_F(DataSearch, NamedFolderMustHoldADataTree) {
    std::string problem;
    EXPECT_FALSE(kit::FindDataTree((TestDir() / "none").string(), problem));
    EXPECT_NE(problem.find("no such folder"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line: " << problem;

    EXPECT_FALSE(kit::FindDataTree(TestDir().string(), problem));
    EXPECT_NE(problem.find(kit::kDataTreeMark), std::string::npos) << problem;

    EXPECT_TRUE(kit::FindDataTree(tree_.string(), problem));
    EXPECT_EQ(kit::ResolvePath("dat/list/rank.lst"), (tree_ / "list" / "rank.lst").string());
}

TEST_F(DataSearch, EnvironmentComesFirstThenTheBuildFolderBesideTheProgram) {
    setenv("FROSTLINE_DATA", tree_.string().c_str(), 1);
    const auto places = kit::DataSearchPlaces();
    ASSERT_GE(places.size(), 3u);
    EXPECT_EQ(places[0].dir, tree_.string());
    EXPECT_EQ(places[1].dir, fs::path(FROSTLINE_BUILD_DIR).string() + "/dat");  // beside the test program
    std::string problem;
    ASSERT_TRUE(kit::FindDataTree("", problem));
    EXPECT_EQ(kit::ResolvePath("dat/x"), tree_.string() + "/x");

    // The build folder beside the test program is found when the variable names no tree.
    setenv("FROSTLINE_DATA", (TestDir() / "none").string().c_str(), 1);
    ASSERT_TRUE(kit::FindDataTree("", problem));
    EXPECT_EQ(kit::ResolvePath("dat/x"), fs::path(FROSTLINE_BUILD_DIR).string() + "/dat/x");
}

// A data tree found anywhere but beside the program (an install) is never
// written: lists go to the save folder, which starts from the tree's copies.
TEST_F(DataSearch, InstalledTreeIsNeverWrittenAndSavesStartFromItsLists) {
    std::string problem;
    ASSERT_TRUE(kit::FindDataTree(tree_.string(), problem));
    EXPECT_EQ(Bytes(kit::SavedFilePath("dat/list/rank.lst")), "shipped\r\n");
    ASSERT_EQ(kit::WriteSavedFile("dat/list/rank.lst", "new\r\n"), 0);
    EXPECT_EQ(Bytes(tree_ / "list" / "rank.lst"), "shipped\r\n");
    EXPECT_EQ(Bytes(saves_ / "list" / "rank.lst"), "new\r\n");
    EXPECT_EQ(kit::SavedFilePath("dat/list/rank.lst"), (saves_ / "list" / "rank.lst").string());
}

TEST_F(DataSearch, SeedingCopiesOnlyTheListsTheSaveFolderLacks) {
    fs::create_directories(tree_ / "config");
    std::ofstream(tree_ / "config" / "config.cfg", std::ios::binary) << "shipped config\r\n";
    fs::create_directories(saves_ / "list");
    std::ofstream(saves_ / "list" / "rank.lst", std::ios::binary) << "a player's times\r\n";
    kit::SetDataDirectory(tree_.string());
    ASSERT_EQ(kit::SeedSaveDirectory(), 0);
    EXPECT_EQ(Bytes(saves_ / "config" / "config.cfg"), "shipped config\r\n");
    EXPECT_EQ(Bytes(saves_ / "list" / "rank.lst"), "a player's times\r\n");
}

}  // namespace
