// The language a game starts in: the command line, else the player's saved
// choice, else the locale; and the saved choice's file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "font_glyphs.hpp"
#include "frontend/hint_text.hpp"
#include "frontend/language.hpp"
#include "frontend/menu_text.hpp"
#include "game/message_texts.hpp"
#include "platform/kit.hpp"
#include "test_dir.hpp"

namespace {
namespace fs = std::filesystem;

// The variables are asked in the order LC_ALL, LC_MESSAGES, LANG, and the first that is neither
// null nor empty decides alone. With LC_ALL set to C, a Japanese LANG is no longer looked at and
// the answer is English.
TEST(Language, TheLocaleIsJapaneseOnlyWhenItsFirstSetVariableStartsWithJa) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", "ja"},
        {nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},                 // no locale at all
        {"C", nullptr, "ja_JP.UTF-8", "en"},               // LC_ALL first
        {"", "ja_JP.eucJP", "en_GB.UTF-8", "ja"},          // an empty variable counts as unset
        {nullptr, "de_DE.UTF-8", "ja_JP.UTF-8", "en"},     // LC_MESSAGES before LANG
        {nullptr, nullptr, "ja", "ja"},
        {nullptr, nullptr, "jv_ID", "en"},
        {"POSIX", nullptr, nullptr, "en"},
    };
    for (const Case& c : cases) {
        // A null pointer must not be streamed as text, so a dash is printed for an unset variable.
        EXPECT_EQ(LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

// Every field of a text table is a text: the table seen as its list of texts.
template <class Table>
std::vector<std::string> TextsOf(const Table& table) {
    // Reads the struct as an array of char pointers, with sizeof giving the number of fields. This
    // holds as long as each field is a const char*; a field of another type would be read as a
    // pointer, and a null one cannot become a std::string.
    const auto* texts = reinterpret_cast<const char* const*>(&table);
    return std::vector<std::string>(texts, texts + sizeof(Table) / sizeof(const char*));
}

// The loop variable is unsigned because plain char may be signed: a byte such as 0x83 would then
// be negative and pass as ASCII.
bool Ascii(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

TEST(LanguageTexts, EveryProgramTextHasAGlyphAndTheEnglishOnesHoldNoJapaneseByte) {
    const GameFontGlyphs glyphs(std::string(FROSTLINE_BUILD_DIR) + "/dat/font/ipagp.ttf");
    // Stops the test here if the font did not open, since the glyph lookups below need it.
    ASSERT_TRUE(glyphs.Opened());
    const std::vector<std::string> japanese = TextsOf(kJapaneseMenuTexts);
    const std::vector<std::string> english = TextsOf(kEnglishMenuTexts);
    for (const auto* table : {&japanese, &english}) {
        for (const std::string& text : *table) {
            EXPECT_FALSE(text.empty());
            // Reports each missing character as its own failure and goes on, so one run lists them
            // all.
            for (const std::string& missing : glyphs.Missing(text)) ADD_FAILURE() << "no glyph for " << missing;
        }
    }
    for (const std::string& text : english) EXPECT_TRUE(Ascii(text)) << text;
    // The key hints: the arrows are symbols both languages share; every other English text is plain ASCII.
    for (const HintTexts* table : {&kJapaneseHintTexts, &kEnglishHintTexts}) {
        for (const std::string& text : TextsOf(*table)) {
            for (const std::string& missing : glyphs.Missing(text)) ADD_FAILURE() << "no glyph for " << missing;
        }
    }
    for (const std::string& text : TextsOf(kEnglishHintTexts)) {
        // The two arrow hints are compared by their text and left out of the ASCII check; their
        // glyphs were checked above.
        if (text != kHintKeyUpDown && text != kHintKeyLeftRight) {
            EXPECT_TRUE(Ascii(text)) << text;
        }
    }
    // The message boxes are drawn by the system, in UTF-8.
    for (const std::string& text : TextsOf(kEnglishMessageTexts)) EXPECT_TRUE(Ascii(text)) << text;
    EXPECT_EQ(TextsOf(kEnglishMessageTexts).size(), TextsOf(kJapaneseMessageTexts).size());
}

// The locale variables of this process, set for one test and put back after it.
class LocaleGuard {
public:
    // Copies each value before unsetting it, because the pointer from getenv may not outlive a
    // change to the environment. An unset variable is kept as nullopt, apart from one set to an
    // empty text, so both can be restored as they were.
    LocaleGuard() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    // Unsets what was unset at the start, so a variable that a test added does not reach the next
    // one.
    ~LocaleGuard() {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }

private:
    // saved_ is filled in this order, and the destructor matches names to values by index.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

// The guard is a member, so the locale is cleared before SetUp and restored when the fixture is
// destroyed, also after a failed assertion. Each test then sets just the LANG it needs.
class SavedLanguage : public ::testing::Test {
protected:
    // Points the kit at a data tree inside the test's own folder and empties the log, so that a
    // test sees the reports it caused itself.
    void SetUp() override {
        fs::create_directories(TestDir() / "dat/config");
        kit::SetDataDirectory((TestDir() / "dat").string());
        kit::ClearDebugLog();
    }
    // Writes the file directly, not through WriteSavedLanguage, so that contents the game would
    // not write can be tried. Binary mode keeps the line ends as given.
    static void WriteFile(const std::string& bytes) {
        std::ofstream(TestDir() / "dat/config/lang.cfg", std::ios::binary) << bytes;
    }
    LocaleGuard locale_;
};

// The sources are made to disagree at each step, so the answer shows which one won. The second
// half swaps the languages, which rules out a fixed answer: with LANG now English, a saved ja must
// still give ja.
TEST_F(SavedLanguage, TheFlagWinsThenTheSavedChoiceThenTheLocale) {
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(StartLanguage(""), "ja") << "nothing saved: the locale";
    WriteSavedLanguage("en");
    EXPECT_EQ(StartLanguage(""), "en") << "the saved choice over the locale";
    EXPECT_EQ(StartLanguage("ja"), "ja") << "the flag over the saved choice";
    setenv("LANG", "en_US.UTF-8", 1);
    WriteSavedLanguage("ja");
    EXPECT_EQ(StartLanguage(""), "ja");
    EXPECT_EQ(StartLanguage("en"), "en");
}

TEST_F(SavedLanguage, TheChoiceIsWrittenAsAListAndABadFileIsIgnored) {
    setenv("LANG", "ja_JP.UTF-8", 1);
    WriteSavedLanguage("en");
    std::ifstream file(TestDir() / "dat/config/lang.cfg", std::ios::binary);
    // The extra brackets around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "/ja or en\r\nen\r\n");
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(fs::exists(TestDir() / "dat/config/lang.cfg.tmp"));
    struct Case {
        std::string bytes;
        std::string language;
        bool reported;
    };
    // A line starting with a slash is a comment, and either line end is accepted. Content that is
    // not a known language is reported in the log, while an empty file or one with comments alone
    // simply counts as no choice.
    const Case cases[] = {
        {"en\n", "en", false},
        {"/ comment\r\n/ another\r\nja\r\n", "ja", false},
        {"fr\r\n", "", true},
        {"\xff\xfe\x00\x01", "", true},
        {"", "", false},
        {"/ only a comment\r\n", "", false},
    };
    for (const Case& c : cases) {
        kit::ClearDebugLog();
        WriteFile(c.bytes);
        EXPECT_EQ(ReadSavedLanguage(), c.language) << c.bytes;
        // Checks both directions: a bad file must leave a log line, and a good or empty one must
        // leave none.
        EXPECT_EQ(!kit::DebugLogLines().empty(), c.reported) << c.bytes;
        if (c.language.empty()) {
            // An empty answer from the file must not become the language. StartLanguage falls
            // through to LANG, set to Japanese above.
            EXPECT_EQ(StartLanguage(""), "ja") << "the locale's";
        }
    }
}

TEST_F(SavedLanguage, ADataTreeThatRefusesKeepsTheChoiceInTheSaveFolder) {
    const fs::path saves = TestDir() / "saves";
    kit::SetSaveDirectory(saves.string());
    // A folder the game cannot write into (a file where the folder was works for root too).
    fs::remove_all(TestDir() / "dat/config");
    // With a plain file named config in the way, lang.cfg cannot be created below it, so the write
    // to the data tree has to fail.
    std::ofstream(TestDir() / "dat/config") << "not a folder";
    WriteSavedLanguage("en");
    // The config folder did not exist under saves, so the writer must create it as well as the
    // file.
    EXPECT_TRUE(fs::exists(saves / "config/lang.cfg"));
    EXPECT_EQ(ReadSavedLanguage(), "en");
    // Falling back to the save folder is a normal outcome, not an error, so neither the write nor
    // the read may log anything.
    EXPECT_TRUE(kit::DebugLogLines().empty());
}

}  // namespace
