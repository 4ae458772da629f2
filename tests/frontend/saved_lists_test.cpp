// The three saved lists: reading any bytes, writing and reading back, the
// ranking's insertion, and where the lists are kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "audio/volume.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "frontend/clear_time.hpp"
#include "frontend/rank_list.hpp"
#include "frontend/settings_file.hpp"
#include "frontend/unlock_list.hpp"
#include "game/reset_all.hpp"
#include "platform/kit.hpp"
#include "test_dir.hpp"

namespace {
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class SavedListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SetHeadless({true, ""});
        ResetAllGameState();
        data_ = TestDir() / "dat";
        saves_ = TestDir() / "saves";
        fs::create_directories(data_ / "config");
        fs::create_directories(data_ / "list");
        kit::SetDataDirectory(data_.string());
        kit::SetSaveDirectory(saves_.string());
        kit::ClearDebugLog();
    }
    void TearDown() override { kit::SetSaveDirectory(""); }
    void Put(const char* list, const std::string& bytes) const {
        std::ofstream(data_ / list, std::ios::binary) << bytes;
    }
    fs::path data_, saves_;
};

// The shipped starting files read as the game expects.
TEST_F(SavedListsTest, ShippedStartingFilesReadAsTheirDefaults) {
    fs::copy_file(fs::path(FROSTLINE_SOURCE_DIR) / "content/config/config.cfg", data_ / "config/config.cfg");
    fs::copy_file(fs::path(FROSTLINE_SOURCE_DIR) / "content/list/rank.lst", data_ / "list/rank.lst");
    fs::copy_file(fs::path(FROSTLINE_SOURCE_DIR) / "content/list/select.lst", data_ / "list/select.lst");
    SetDefaultSettings();
    const auto defaults = PadButtonConfig;
    PadButtonConfig.fill(0);
    ReadConfig();
    ReadRankList();
    ReadUnlockList();
    EXPECT_EQ(PadButtonConfig, defaults);
    EXPECT_EQ(MusicVolume, 2);
    EXPECT_EQ(SoundVolume, 2);
    EXPECT_EQ(PendingButtons.jump, 6);
    for (int32_t flag : StageUnlocked) EXPECT_EQ(flag, 0);
    // Best first; each stage's times beatable and rising with the stage.
    for (int stage = 0; stage < kStageCount; ++stage) {
        const auto& row = RankTimes[static_cast<size_t>(stage)];
        EXPECT_TRUE(std::is_sorted(row.begin(), row.end())) << stage;
        EXPECT_GT(row[0], 30) << stage;
        EXPECT_LE(row[kRankPlaces - 1], kLongestRankTime) << stage;
        if (stage > 0) {
            EXPECT_GT(row[0], RankTimes[static_cast<size_t>(stage) - 1][0]) << stage;
        }
    }
    // The settings file is byte for byte what the game writes for these settings.
    EXPECT_EQ(ConfigFileText(), ReadBytes(data_ / "config/config.cfg"));
    EXPECT_EQ(RankListText(), ReadBytes(data_ / "list/rank.lst"));
    EXPECT_EQ(UnlockListText(), ReadBytes(data_ / "list/select.lst"));
}

TEST_F(SavedListsTest, WrittenListsReadBackTheSameValues) {
    SetDefaultSettings();
    PadButtonConfig[ActionAttack] = 15;
    PadButtonConfig[ActionJump] = 9;
    MusicVolume = 4;
    SoundVolume = 1;
    StageUnlocked = {1, 0, 1, 0, 0, 1};
    for (int stage = 0; stage < kStageCount; ++stage)
        for (int place = 0; place < kRankPlaces; ++place)
            RankTimes[static_cast<size_t>(stage)][static_cast<size_t>(place)] = 100 * stage + 11 * place;
    WriteConfig();
    WriteUnlockList();
    WriteRankList();
    const auto config = PadButtonConfig;
    const auto unlocked = StageUnlocked;
    const auto ranks = RankTimes;
    ResetAllGameState();
    SetDefaultSettings();
    ReadConfig();
    ReadUnlockList();
    ReadRankList();
    EXPECT_EQ(PadButtonConfig, config);
    EXPECT_EQ(PendingButtons.attack, 15);
    EXPECT_EQ(PendingButtons.jump, 9);
    EXPECT_EQ(MusicVolume, 4);
    EXPECT_EQ(SoundVolume, 1);
    EXPECT_EQ(StageUnlocked, unlocked);
    EXPECT_EQ(RankTimes, ranks);
    // Nothing is left beside the lists (the temporary files were renamed).
    EXPECT_EQ(std::distance(fs::directory_iterator(data_ / "list"), fs::directory_iterator()), 2);
    EXPECT_FALSE(fs::exists(saves_));
}

struct ConfigCase {
    const char* name;
    std::string bytes;
    std::array<int32_t, kPadActionCount> buttons;
    int32_t music, effects;
};

// Defaults before each read: buttons 0,1,2,3,4,6,5,10,7 and both levels 2.
TEST_F(SavedListsTest, SettingsReaderTakesAnyBytesAndKeepsValuesInRange) {
    const std::array<int32_t, kPadActionCount> d{0, 1, 2, 3, 4, 6, 5, 10, 7};
    const std::vector<ConfigCase> cases{
        {"empty", "", d, 2, 2},
        {"header only", "/header\r\n", d, 2, 2},
        {"no line feed at all", std::string(1 << 20, '9'), d, 2, 2},
        {"binary", std::string("\n\0\xff\x80,\x01,,\xfe\n", 10), d, 2, 2},
        {"full line", "/h\r\n3,2,1,0,15,14,13,12,11,4,0\r\n", {3, 2, 1, 0, 15, 14, 13, 12, 11}, 4, 0},
        // "-99" fills its three characters, so the comma after it is attack's (empty) field;
        // jump's "999" does the same to anchor. Music and effects read "5": out of range.
        {"out of range", "/h\n-1,16,99,-99,999,5,5,5,5,9,-1\n", {0, 1, 2, 3, 4, 6, 5, 5, 5}, 2, 2},
        // A three-character field without a separator is taken whole; its separator is the next field.
        // "123" is out of range (down keeps 0), "4" is left's, the empty field keeps right.
        {"long field", "/h\n1234,\n", {0, 4, 2, 3, 4, 6, 5, 10, 7}, 2, 2},
        {"huge digits", "/h\n999999999999,8\n", {0, 1, 2, 3, 4, 8, 5, 10, 7}, 2, 2},
    };
    for (const ConfigCase& c : cases) {
        Put("config/config.cfg", c.bytes);
        SetDefaultSettings();
        MusicVolume = SoundVolume = 2;
        ReadConfig();
        for (int32_t bit : PadButtonConfig) {
            EXPECT_GE(bit, 0) << c.name;
            EXPECT_LE(bit, 15) << c.name;
        }
        EXPECT_EQ(PadButtonConfig, c.buttons) << c.name;
        EXPECT_EQ(MusicVolume, c.music) << c.name;
        EXPECT_EQ(SoundVolume, c.effects) << c.name;
        EXPECT_EQ(PendingButtons.attack, PadButtonConfig[ActionAttack]) << c.name;
    }
}

TEST_F(SavedListsTest, OutOfRangeValuesAreLogged) {
    Put("config/config.cfg", "/h\n0,1,2,3,77,6,5,10,7,2,2\n");
    SetDefaultSettings();
    ReadConfig();
    const auto lines = kit::DebugLogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("77") != std::string::npos; }));
    EXPECT_EQ(PadButtonConfig[ActionAttack], 4);
}

TEST_F(SavedListsTest, UnlockAndRankReadersTakeAnyBytes) {
    const std::vector<std::string> junk{
        "", std::string(1 << 20, '1'), std::string("\0\0\0\n\xff,\xff", 7), "/h\n1,1,7,-1,1,1\n",
        "-99999,99999,-,5000,12\n1000,\n\n\n"};
    for (const std::string& bytes : junk) {
        Put("list/select.lst", bytes);
        Put("list/rank.lst", bytes);
        ResetAllGameState();
        ReadUnlockList();
        ReadRankList();
        for (int32_t flag : StageUnlocked) EXPECT_TRUE(flag == 0 || flag == 1);
        for (const auto& row : RankTimes)
            for (int32_t time : row) {
                EXPECT_GE(time, 0);
                EXPECT_LE(time, kLongestRankTime);
            }
    }
    Put("list/select.lst", "/h\n1,1,7,-1,1,1\n");
    ResetAllGameState();
    ReadUnlockList();
    EXPECT_EQ(StageUnlocked, (std::array<int32_t, kStageCount>{1, 1, 0, 0, 1, 1}));
}

struct RankCase {
    const char* name;
    std::array<int32_t, kRankPlaces> before;
    int32_t time;
    int32_t place;
    std::array<int32_t, kRankPlaces> after;
};

TEST_F(SavedListsTest, InsertRankPlacesTheTimeBehindEqualOnes) {
    const std::array<int32_t, kRankPlaces> row{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    const std::vector<RankCase> cases{
        {"best", row, 5, 0, {5, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"tie goes behind", row, 30, 3, {10, 20, 30, 30, 40, 50, 60, 70, 80, 90}},
        {"last place", row, 99, 9, {10, 20, 30, 40, 50, 60, 70, 80, 90, 99}},
        {"equal to the tenth does not enter", row, 100, 10, row},
        {"slower does not enter", row, 500, 10, row},
        // A row left unsorted by a damaged file: the new time's place is where it went.
        {"unsorted row", {50, 10, 30, 20, 90, 80, 70, 60, 40, 100}, 35, 4,
         {10, 50, 20, 30, 35, 90, 80, 70, 60, 40}},
        {"unsorted row, not entered", {50, 10, 30, 20, 90, 80, 70, 60, 40, 30}, 35, 10,
         {10, 50, 20, 30, 30, 90, 80, 70, 60, 40}},
    };
    for (const RankCase& c : cases) {
        RankTimes[2] = c.before;
        ElapsedSeconds = c.time;
        EXPECT_EQ(InsertRank(2), c.place) << c.name;
        EXPECT_EQ(RankTimes[2], c.after) << c.name;
    }
    for (int32_t stage : {-1, 6, 1000}) EXPECT_EQ(InsertRank(stage), 10) << stage;
}

// The list is kept where it is read from; a data tree that refuses the write
// sends it to the save folder, whose copy is then read first.
TEST_F(SavedListsTest, ListsMoveToTheSaveFolderWhenTheDataTreeRefuses) {
    StageUnlocked = {1, 0, 0, 0, 0, 0};
    WriteUnlockList();
    EXPECT_EQ(ReadBytes(data_ / "list/select.lst"), "/1,2,3,4,5,6\r\n1,0,0,0,0,0\r\n");
    // A folder the game cannot write into (a file where the folder was works for root too).
    fs::remove_all(data_ / "list");
    std::ofstream(data_ / "list") << "not a folder";
    StageUnlocked = {1, 1, 0, 0, 0, 0};
    WriteUnlockList();
    EXPECT_EQ(ReadBytes(saves_ / "list/select.lst"), "/1,2,3,4,5,6\r\n1,1,0,0,0,0\r\n");
    EXPECT_EQ(kit::SavedFilePath("dat/list/select.lst"), (saves_ / "list/select.lst").string());
    ResetAllGameState();
    ReadUnlockList();
    EXPECT_EQ(StageUnlocked[1], 1);
    EXPECT_TRUE(kit::DebugLogLines().empty());
}

TEST_F(SavedListsTest, AListNoFolderTakesIsReportedOnce) {
    fs::remove_all(data_ / "list");
    std::ofstream(data_ / "list") << "not a folder";
    std::ofstream(saves_.string()) << "not a folder either";
    for (int i = 0; i < 3; ++i) WriteRankList();
    WriteUnlockList();
    const auto lines = kit::DebugLogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("rank.lst"), std::string::npos);
    EXPECT_NE(lines[1].find("select.lst"), std::string::npos);
}

// A damaged saved copy in the save folder over the shipped copies in the data
// tree, which are content/'s files.
class DamagedListsTest : public SavedListsTest {
protected:
    void SetUp() override {
        SavedListsTest::SetUp();
        for (const char* list : {"config/config.cfg", "list/rank.lst", "list/select.lst"}) {
            fs::copy_file(fs::path(FROSTLINE_SOURCE_DIR) / "content" / list, data_ / list);
        }
        fs::create_directories(saves_ / "config");
        fs::create_directories(saves_ / "list");
    }
    void PutSaved(const char* list, const std::string& bytes) const {
        std::ofstream(saves_ / list, std::ios::binary) << bytes;
    }
    fs::path Saved(const char* list) const { return saves_ / list; }
};

// The shipped rows of stages 2 to 6 (content/list/rank.lst).
const std::string kShippedOtherRows =
    "60,65,70,75,85,95,105,115,125,135\r\n75,80,85,90,100,110,120,130,140,150\r\n"
    "90,95,100,105,115,125,135,145,155,165\r\n105,110,115,120,130,140,150,160,170,180\r\n"
    "120,125,130,135,145,155,165,175,185,195\r\n";

struct DamagedRankCase {
    const char* name;
    std::string saved;  // the damaged rank list in the save folder
    int32_t time;       // the clear time of stage 1
    std::array<int32_t, kRankPlaces> row;  // stage 1's row after the clear
    bool written;       // whether the clear wrote the list
};

// An unreadable place keeps the shipped value for that place, and the clear
// that follows saves the list only when its time entered the ranking.
TEST_F(DamagedListsTest, DamagedRankListKeepsShippedPlacesAndIsSavedOnlyForANewTime) {
    ReadRankList();
    const auto shipped = RankTimes;
    ASSERT_EQ(shipped[0], (std::array<int32_t, kRankPlaces>{45, 50, 55, 60, 70, 80, 90, 100, 110, 120}));
    const std::string over999 = "10,20,30,40,50,60,70,80,90,1000\r\n" + kShippedOtherRows;
    const std::string junk("\xff\xfe\0junk,,\n\x01", 11);
    const std::vector<DamagedRankCase> cases{
        {"a time above 999, a new time enters", over999, 32, {10, 20, 30, 32, 40, 50, 60, 70, 80, 90}, true},
        {"a time above 999, a slower time", over999, 200, {10, 20, 30, 40, 50, 60, 70, 80, 90, 120}, false},
        {"unparseable, a slower time", junk, 200, shipped[0], false},
        {"unparseable, a new time enters", junk, 46, {45, 46, 50, 55, 60, 70, 80, 90, 100, 110}, true},
        {"one row only, a slower time", "1,2,3,4,5,6,7,8,9,10\r\n", 200, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         false},
        {"empty, a new time enters", "", 100, {45, 50, 55, 60, 70, 80, 90, 100, 100, 110}, true},
    };
    for (const DamagedRankCase& c : cases) {
        PutSaved("list/rank.lst", c.saved);
        ResetAllGameState();
        ReadRankList();
        EXPECT_EQ(ReadBytes(Saved("list/rank.lst")), c.saved) << c.name << ": written on load";
        // The first frame of the clear-time screen enters the time and saves.
        StageIndex = 0;
        ElapsedSeconds = c.time;
        FadeFrame = 0;
        RunClearTime();
        EXPECT_EQ(RankTimes[0], c.row) << c.name;
        for (size_t stage = 1; stage < kStageCount; ++stage) EXPECT_EQ(RankTimes[stage], shipped[stage]) << c.name;
        EXPECT_EQ(ReadBytes(Saved("list/rank.lst")), c.written ? RankListText() : c.saved) << c.name;
        // The shipped copy is never written.
        EXPECT_EQ(ReadBytes(data_ / "list/rank.lst"),
                  ReadBytes(fs::path(FROSTLINE_SOURCE_DIR) / "content/list/rank.lst"))
            << c.name;
    }
}

struct DamagedListCase {
    const char* name;
    const char* list;
    std::string saved;
    std::function<void()> read;
    std::function<void()> checkLoaded;  // the values read from the damaged copy
    std::function<void()> save;      // what play does without changing a value
    std::function<void()> newValue;  // the player sets a new value, and play saves
};

// A settings or unlock list that cannot be parsed is not written back until
// the player changes a value in it; an out-of-range value keeps the shipped one.
TEST_F(DamagedListsTest, DamagedListsAreWrittenOnlyForANewValue) {
    const std::vector<DamagedListCase> cases{
        {"settings", "config/config.cfg", "/h\n0,1,2,3,77,6,5,10,7,9,x\n",
         [] {
             SetDefaultSettings();
             ReadConfig();
         },
         [] {
             EXPECT_EQ(PadButtonConfig[ActionAttack], 4);
             EXPECT_EQ(MusicVolume, 2);
             EXPECT_EQ(SoundVolume, 2);
         },
         WriteConfig,
         [] {
             MusicVolume = 3;
             WriteConfig();
         }},
        {"unlocked stages", "list/select.lst", "/h\n1,1,5\n",
         ReadUnlockList,
         [] {
             EXPECT_EQ(StageUnlocked, (std::array<int32_t, kStageCount>{1, 1, 0, 0, 0, 0}));
         },
         WriteUnlockList,
         [] {
             StageUnlocked[2] = 1;
             WriteUnlockList();
         }},
    };
    for (const DamagedListCase& c : cases) {
        PutSaved(c.list, c.saved);
        ResetAllGameState();
        c.read();
        c.checkLoaded();
        c.save();
        EXPECT_EQ(ReadBytes(Saved(c.list)), c.saved) << c.name;
        c.newValue();
        const std::string written = ReadBytes(Saved(c.list));
        EXPECT_NE(written, c.saved) << c.name;
        // Once written, the list is whole and is saved as usual.
        ResetAllGameState();
        c.read();
        c.save();
        EXPECT_EQ(ReadBytes(Saved(c.list)), written) << c.name;
    }
}

constexpr std::array<int32_t, kRankPlaces> kEmptyRow{999, 999, 999, 999, 999, 999, 999, 999, 999, 999};

struct DataTreeRankCase {
    const char* name;
    std::optional<std::string> bytes;  // the data tree's rank list; none when it is missing
    int32_t time;                      // the clear time of stage 1
    int32_t place;                     // where it entered; 10 when it did not
    std::array<int32_t, kRankPlaces> first, second;  // the rows of stages 1 and 2 after the clear
    bool written;                      // whether the clear wrote the list
};

// Played from the build folder, the rank list lives in the data tree with no
// shipped copy behind it. A place it cannot give a time for is empty: it goes
// after the times that were read and holds 999, so a new time enters ahead of
// it (never behind a 0) and no time read is pushed out by it. The damaged list
// is written back only when a time enters.
TEST_F(SavedListsTest, DamagedRankListInTheDataTreeLeavesEmptyPlacesThatNewTimesEnter) {
    kit::SetListsInDataTree(true);
    const std::array<int32_t, kRankPlaces> shipped2{60, 65, 70, 75, 85, 95, 105, 115, 125, 135};
    const std::string over999 = "10,20,30,40,50,60,70,80,90,1000\r\n" + kShippedOtherRows;
    const std::vector<DataTreeRankCase> cases{
        {"a time above 999 in the tenth place", over999, 32, 3,
         {10, 20, 30, 32, 40, 50, 60, 70, 80, 90}, shipped2, true},
        {"a time above 999, the new time behind every other", over999, 95, 9,
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 95}, shipped2, true},
        {"no number in the third place", "10,20,x,40,50,60,70,80,90,100\r\n" + kShippedOtherRows, 200, 9,
         {10, 20, 40, 50, 60, 70, 80, 90, 100, 200}, shipped2, true},
        {"a negative first time, a clear of 999 does not enter",
         "-5,20,30,40,50,60,70,80,90,100\r\n" + kShippedOtherRows, 999, 10,
         {20, 30, 40, 50, 60, 70, 80, 90, 100, 999}, shipped2, false},
        {"unparseable", std::string("\xff\xfe\0junk,,\n\x01", 11), 46, 0,
         {46, 999, 999, 999, 999, 999, 999, 999, 999, 999}, kEmptyRow, true},
        {"empty, a clear of 999 does not enter", "", 999, 10, kEmptyRow, kEmptyRow, false},
        {"one row only", "1,2,3,4,5,6,7,8,9,10\r\n", 200, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, kEmptyRow, false},
        {"missing", std::nullopt, 46, 0, {46, 999, 999, 999, 999, 999, 999, 999, 999, 999}, kEmptyRow, true},
    };
    for (const DataTreeRankCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(data_ / "list/rank.lst");
        if (c.bytes) Put("list/rank.lst", *c.bytes);
        ResetAllGameState();
        ReadRankList();
        StageIndex = 0;
        ElapsedSeconds = c.time;
        FadeFrame = 0;
        RunClearTime();
        EXPECT_EQ(NewRankPlace, c.place);
        EXPECT_EQ(RankTimes[0], c.first);
        EXPECT_EQ(RankTimes[1], c.second);
        EXPECT_EQ(ReadBytes(data_ / "list/rank.lst"), c.written ? RankListText() : c.bytes.value_or(""));
        EXPECT_FALSE(fs::exists(saves_));
    }
}

struct UnreadableListCase {
    const char* name;
    bool listsInDataTree;  // played from the build folder, or installed
    const char* folder;    // where the list that cannot be read stands: "data" or "saves"
    bool asFolder;         // a folder in its place, else a file whose reading fails
    std::array<int32_t, kRankPlaces> read;  // stage 1's row as read
    bool savedBeside;      // whether the clear's new time is saved in the save folder
    const char* logged;    // what the debug log says of it
};

// Whether a plain file (not a link) stands at path.
bool IsPlainFile(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

// A list that exists but cannot be read (tests run as root, who reads any file:
// a folder in the list's place, or a link to /proc/self/mem, a file whose first
// bytes give an I/O error) stays as it is until a new time is to be saved: the
// game reads what it can, plays on, and writes the new time where it can or
// keeps it for the run. A folder is never replaced, so nothing in it is lost.
TEST_F(SavedListsTest, AnUnreadableRankListIsLeftAsItIs) {
    const std::array<int32_t, kRankPlaces> shipped{45, 50, 55, 60, 70, 80, 90, 100, 110, 120};
    const std::vector<UnreadableListCase> cases{
        {"build folder, a folder as the data tree's list", true, "data", true, kEmptyRow, true,
         "could not be read whole"},
        {"installed, a folder as the save folder's list", false, "saves", true, shipped, false,
         "rank.lst cannot be saved"},
        {"installed, the save folder's list unreadable", false, "saves", false, shipped, true,
         "could not be read whole"},
    };
    for (const UnreadableListCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data_ / "list");
        fs::remove_all(saves_);
        fs::create_directories(data_ / "list");
        if (std::string(c.folder) != "data") {
            fs::copy_file(fs::path(FROSTLINE_SOURCE_DIR) / "content/list/rank.lst", data_ / "list/rank.lst");
        }
        const fs::path unreadable = (std::string(c.folder) == "data" ? data_ : saves_) / "list/rank.lst";
        if (c.asFolder) {
            fs::create_directories(unreadable);
            std::ofstream(unreadable / "kept") << "the player's";
        } else {
            fs::create_directories(unreadable.parent_path());
            fs::create_symlink("/proc/self/mem", unreadable);
        }
        kit::SetListsInDataTree(c.listsInDataTree);
        ResetAllGameState();
        kit::ClearDebugLog();
        ReadRankList();
        EXPECT_EQ(RankTimes[0], c.read);
        WriteRankList();  // no new value: nothing is written
        EXPECT_FALSE(IsPlainFile(saves_ / "list/rank.lst"));
        StageIndex = 0;
        ElapsedSeconds = 40;
        FadeFrame = 0;
        RunClearTime();
        EXPECT_EQ(NewRankPlace, 0);
        EXPECT_EQ(RankTimes[0][0], 40);
        const auto lines = kit::DebugLogLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&c](const std::string& line) {
            return line.find(c.logged) != std::string::npos;
        }));
        if (c.asFolder) {
            EXPECT_EQ(ReadBytes(unreadable / "kept"), "the player's");
        }
        EXPECT_EQ(IsPlainFile(saves_ / "list/rank.lst"), c.savedBeside);
        if (c.savedBeside) {
            EXPECT_EQ(ReadBytes(saves_ / "list/rank.lst"), RankListText());
            // The next start reads the copy saved.
            ResetAllGameState();
            ReadRankList();
            EXPECT_EQ(RankTimes[0][0], 40);
        }
    }
    kit::SetListsInDataTree(true);
}

TEST_F(SavedListsTest, SaveFolderFollowsXdgDataHome) {
    kit::SetSaveDirectory("");
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string kept = old != nullptr ? old : "";
    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(kit::SaveDirectory(), "/somewhere/data/frostline");
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(kit::SaveDirectory(), "/home/player/.local/share/frostline");
    if (old != nullptr) setenv("XDG_DATA_HOME", kept.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

}  // namespace
