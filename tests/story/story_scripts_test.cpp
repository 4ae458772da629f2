// The story as the game reads it from the built data tree: every conversation
// the scene flow can reach exists, reads without a fault, names only pictures
// the data tree has, fits the speech box, and plays to its hand-over.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "core/fonts.hpp"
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

TEST(StorySources, EveryReachableConversationHasASourceAndNoOtherDoes) {
    std::set<std::string> expected;
    for (const Conversation& c : ReachableConversations()) expected.insert(Name(c) + ".txt");
    std::set<std::string> sources;
    for (const auto& entry : fs::directory_iterator(fs::path(FROSTLINE_SOURCE_DIR) / "content/adv")) {
        if (entry.path().extension() == ".txt") sources.insert(entry.path().filename().string());
    }
    EXPECT_EQ(sources, expected);
    EXPECT_EQ(expected.size(), 15u);
}

// Every two bytes of a text before its page end are one character: a two-byte
// Shift-JIS character or two one-byte ones, so typing never shows half a character.
bool WholeCharactersOnEvenBytes(const std::string& text) {
    if (text.size() % 2 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto second = static_cast<unsigned char>(text[i + 1]);
        const bool twoByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
        if (!twoByte && (second >= 0x81 && second <= 0x9F)) return false;
    }
    return true;
}

TEST_F(StoryScripts, EveryReachableConversationReadsCleanlyAndFitsItsPictures) {
    for (const Conversation& c : ReachableConversations()) {
        SCOPED_TRACE(Name(c));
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

}  // namespace
