// The story as the game reads it from the built data tree, in Japanese and in
// English: every conversation the scene flow can reach exists, reads without a
// fault, names only pictures the data tree has, fits the speech box, has a
// glyph for every character, and plays to its hand-over; the English one has
// the Japanese one's pages and speakers, and no Japanese byte.
#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <fstream>

#include "core/fonts.hpp"
#include "font_glyphs.hpp"
#include "talk_fixture.hpp"

namespace {

namespace fs = std::filesystem;

struct Conversation {
    int stage;  // StageIndex when it is read
    int part;
};

// The conversations the scene flow reads: part 1 before the first stage; parts 2
// and 3 around every stage's boss; part 4, the ending, after stage 5 (StageIndex
// 5 once it has been counted) or after stage 6 (StageIndex 6).
std::vector<Conversation> ReachableConversations() {
    std::vector<Conversation> all{{0, 1}};
    for (int stage = 0; stage < 6; ++stage) {
        all.push_back({stage, 2});
        all.push_back({stage, 3});
    }
    all.push_back({5, 4});
    all.push_back({6, 4});
    return all;
}

std::string Name(const Conversation& c) { return std::to_string(c.stage) + "_" + std::to_string(c.part); }

// The speech box's inner frame ends at x 776; the rows start at x 60.
constexpr int kMaxRowWidth = 700;

class StoryScripts : public TalkTest {
protected:
    void SetUp() override {
        TalkTest::SetUp();
        kit::SetDataDirectory(std::string(FROSTLINE_BUILD_DIR) + "/dat");  // read only
        ASSERT_EQ(kit::InitPlatform(), 0);
        kit::SetTransparentColour(234, 122, 98);
        CreateFontsAndColours();
        LoadTalkImages();
    }
    void TearDown() override { kit::EndPlatform(); }
};

// The languages the story is written in, and where each one's sources are.
struct StoryLanguage {
    const char* name;
    const char* sources;
};
constexpr StoryLanguage kLanguages[] = {{"ja", "content/adv"}, {"en", "content/lang/en/adv"}};

TEST(StorySources, EveryReachableConversationHasASourceInEachLanguageAndNoOtherDoes) {
    std::set<std::string> expected;
    for (const Conversation& c : ReachableConversations()) expected.insert(Name(c) + ".txt");
    EXPECT_EQ(expected.size(), 15u);
    for (const StoryLanguage& language : kLanguages) {
        std::set<std::string> sources;
        for (const auto& entry : fs::directory_iterator(fs::path(FROSTLINE_SOURCE_DIR) / language.sources)) {
            if (entry.path().extension() == ".txt") sources.insert(entry.path().filename().string());
        }
        EXPECT_EQ(sources, expected) << language.name;
    }
}

// English sources are plain ASCII (no byte of a Japanese character), and a
// line that does not end its page never ends in the letter C, which the
// player would take for the page end.
TEST(StorySources, EnglishSourcesHoldNoJapaneseByteAndNoLineEndsInALetterC) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(FROSTLINE_SOURCE_DIR) / "content/lang/en")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        std::string line;
        int number = 0;
        while (std::getline(file, line)) {
            ++number;
            for (unsigned char c : line) EXPECT_LT(c, 0x80) << "line " << number;
            if (line.empty() || line[0] == '/') continue;
            const bool pageEnds = line.size() >= 2 && line.back() == 'C' &&
                                  std::string(".!?,-'\")").find(line[line.size() - 2]) != std::string::npos;
            EXPECT_TRUE(line.back() != 'C' || pageEnds) << "line " << number << " ends in a letter C";
        }
    }
}

// Every two bytes of a text before its page end are one character: a two-byte
// Shift-JIS character or two one-byte ones (an odd text ends in a one-byte
// character, typed alone), so typing never shows half a character.
bool WholeCharactersOnEvenBytes(const std::string& text) {
    auto isLead = [](unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); };
    for (size_t i = 0; i < text.size(); i += 2) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (i + 1 == text.size()) return !isLead(lead);
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (!isLead(lead) && isLead(second)) return false;
    }
    return true;
}

TEST_F(StoryScripts, EveryReachableConversationReadsCleanlyAndFitsItsPictures) {
    const GameFontGlyphs glyphs(std::string(FROSTLINE_BUILD_DIR) + "/dat/font/ipagp.ttf");
    ASSERT_TRUE(glyphs.Opened());
    for (const StoryLanguage& language : kLanguages) {
        kit::SetLanguage(language.name);
        for (const Conversation& c : ReachableConversations()) {
            SCOPED_TRACE(std::string(language.name) + " " + Name(c));
            kit::ClearDebugLog();
            LoadTalk(c.stage, c.part);
            for (const std::string& line : kit::DebugLogLines()) ADD_FAILURE() << line;
            const int lines = TalkLineCount();
            ASSERT_GT(lines, 0);
            int rows = 0;
            bool pageHasSpeaker = false;
            for (int i = 0; i < lines; ++i) {
                const TalkScriptLine& line = TalkScript[static_cast<size_t>(i)];
                SCOPED_TRACE("script line " + std::to_string(i + 1) + " (" + line.label + ")");
                EXPECT_NE(TalkPictures.backgrounds[static_cast<size_t>(line.background)], -1);
                for (const TalkPortrait& p : line.portraits) {
                    if (p.shown != 1) continue;
                    EXPECT_NE(TalkPictures.portraits[static_cast<size_t>(p.character * 10 + p.expression)], -1)
                        << "character " << p.character << " picture " << p.expression;
                    pageHasSpeaker = pageHasSpeaker || p.speaking == 1;
                }
                std::string text = line.text;
                const bool pageEnds = !text.empty() && text.back() == 'C';
                if (pageEnds) text.pop_back();
                EXPECT_TRUE(WholeCharactersOnEvenBytes(text));
                EXPECT_LE(kit::MeasureTextF(text.c_str(), FontMedium), kMaxRowWidth);
                for (const std::string& missing : glyphs.Missing(text)) ADD_FAILURE() << "no glyph for " << missing;
                ++rows;
                EXPECT_LE(rows, kTalkPageRows);
                if (pageEnds) {
                    EXPECT_TRUE(pageHasSpeaker) << "a page without a speaker has no speech box";
                    rows = 0;
                    pageHasSpeaker = false;
                }
            }
            EXPECT_EQ(rows, 0) << "the last line ends its page";
            EXPECT_GT(PlayToEnd(), 0);
        }
    }
}

// What a page shows besides its words: the background and both portraits of
// the line that ends it.
using PageScene = std::pair<int32_t, std::array<TalkPortrait, 2>>;
std::vector<PageScene> PageScenes() {
    std::vector<PageScene> pages;
    for (int i = 0; i < TalkLineCount(); ++i) {
        const TalkScriptLine& line = TalkScript[static_cast<size_t>(i)];
        const size_t length = std::strlen(line.text);
        if (length > 0 && IsTalkPageEnd(line.text, static_cast<int>(length - 1)))
            pages.push_back({line.background, line.portraits});
    }
    return pages;
}

bool SamePortrait(const TalkPortrait& a, const TalkPortrait& b) {
    return a.character == b.character && a.shown == b.shown && a.speaking == b.speaking &&
           a.expression == b.expression && a.x == b.x && a.y == b.y;
}

// The English conversations tell the same story page by page: as many pages,
// each with the Japanese page's background, portraits and speaker, so both
// play alike (the whole-game scripts hold the fast-text key through them).
TEST_F(StoryScripts, EnglishConversationsHaveTheJapanesePagesAndSpeakers) {
    for (const Conversation& c : ReachableConversations()) {
        SCOPED_TRACE(Name(c));
        kit::SetLanguage("ja");
        LoadTalk(c.stage, c.part);
        const std::vector<PageScene> japanese = PageScenes();
        kit::SetLanguage("en");
        LoadTalk(c.stage, c.part);
        const std::vector<PageScene> english = PageScenes();
        ASSERT_EQ(english.size(), japanese.size());
        for (size_t page = 0; page < english.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            EXPECT_EQ(english[page].first, japanese[page].first);
            for (size_t p = 0; p < 2; ++p) {
                EXPECT_TRUE(SamePortrait(english[page].second[p], japanese[page].second[p])) << "portrait " << p + 1;
            }
        }
        // The built file, too, holds no Japanese byte.
        std::ifstream built(std::string(FROSTLINE_BUILD_DIR) + "/dat/lang/en/adv/" + Name(c) + ".csv",
                            std::ios::binary);
        ASSERT_TRUE(built.good());
        const std::string bytes((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }));
    }
}

}  // namespace
