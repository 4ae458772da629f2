// The script reader: the fields of a line, comments, the three bounds of a
// script (lines, rows of a page, bytes of a text) at the bound and past it,
// and bad scripts, which are reported and still play to their end.
#include "talk_fixture.hpp"

namespace {

// After the label and the background come six numbers for each portrait, in the order character,
// shown, speaking, expression, x, y; the text is the rest of the line. The values differ from
// field to field where they can, so that swapped fields show up.
TEST_F(TalkTest, ReadsTheFieldsOfALineAndSkipsComments) {
    // The positions -120 and 9999 use all four characters a position may have; a fifth gets the
    // line dropped, as the bad scripts below show.
    LoadLines({"/ a comment line, with commas, skipped",
               "first,7,2,1,0,4,-120,9999,8,0,1,0,0,-5," + kA + ",," + kI + "C",
               "/ another", ScriptLine(kU + "C", "second")});
    ASSERT_EQ(TalkLineCount(), 2);
    const TalkScriptLine& line = TalkScript[0];
    EXPECT_STREQ(line.label, "first");
    EXPECT_EQ(line.background, 7);
    const TalkPortrait p1 = line.portraits[0];
    const TalkPortrait p2 = line.portraits[1];
    EXPECT_EQ(std::vector<int>({p1.character, p1.shown, p1.speaking, p1.expression, p1.x, p1.y}),
              std::vector<int>({2, 1, 0, 4, -120, 9999}));
    EXPECT_EQ(std::vector<int>({p2.character, p2.shown, p2.speaking, p2.expression, p2.x, p2.y}),
              std::vector<int>({8, 0, 1, 0, 0, -5}));
    // Six bytes stand before the page end (two, two commas, two), an even count, so the reader
    // adds no space and the text comes back unchanged.
    EXPECT_EQ(std::string(line.text), kA + ",," + kI + "C") << "the text keeps its commas";
    EXPECT_STREQ(TalkScript[1].label, "second");
    // The two comment lines take no record, so the marker stands at index 2, the same number as
    // the line count.
    EXPECT_EQ(TalkScript[2].text[0], 'X') << "the end marker follows the last line";
    EXPECT_TRUE(kit::DebugLogLines().empty());
}

// No bytes, only blank lines, and a comment without a line end are all valid empty scripts:
// nothing is logged, unlike a label cut short by the end of the file.
TEST_F(TalkTest, EmptyScriptsAndBlankLinesReadAsNothing) {
    for (const std::string& bytes : {std::string(), std::string("\r\n\r\n"), std::string("/ only a comment")}) {
        kit::ClearDebugLog();
        LoadBytes(bytes);
        EXPECT_EQ(TalkLineCount(), 0);
        EXPECT_TRUE(kit::DebugLogLines().empty()) << "'" << bytes << "'";
        EXPECT_EQ(PlayToEnd(), 1) << "an empty conversation ends in its first frame";
    }
}

TEST_F(TalkTest, ScriptLinesAtTheBoundAndPastIt) {
    // Each line a page of its own: at most 127 lines; the table keeps one record for the end marker.
    for (const int lines : {kTalkMaxLines, kTalkMaxLines + 1, kTalkMaxLines + 40}) {
        kit::ClearDebugLog();
        LoadLines(std::vector<std::string>(static_cast<size_t>(lines), ScriptLine(kA + "C")));
        EXPECT_EQ(TalkLineCount(), std::min(lines, kTalkMaxLines)) << lines;
        EXPECT_EQ(TalkScript[kTalkRecords - 1].text[0], 'X');
        // Comparing with the condition also checks that exactly 127 lines log nothing. The message
        // spells out 127 and 128, so a new kTalkMaxLines means a new text here.
        EXPECT_EQ(Logged("more than 127 lines; line 128 and those after it are ignored"), lines > kTalkMaxLines);
        // PlayToEnd gives -1 if the hand-over does not come within 2000 frames, so a positive
        // result shows that the player reached the end marker.
        EXPECT_GT(PlayToEnd(), 0) << lines;
    }
}

// A record keeps 255 bytes of text. When a longer text is cut, a final C is put back after the
// last whole character that fits, so the page still ends where it did.
TEST_F(TalkTest, TextBytesAtTheBoundAndPastIt) {
    struct Case {
        std::string text;
        std::string kept;
        bool cut;
    };
    const std::string full = Repeat(kA, 127);  // 254 bytes
    // In the last case the single A gets a space to fill its pair: 2 + 254 + 1 is 257 bytes, so
    // one two-byte character goes and 2 + 252 + 1 is 255.
    const Case cases[] = {
        {full + "C", full + "C", false},                          // 255 with its page end
        {full + "B", full + "B", false},                          // 255 without
        {full + kI + "C", full + "C", true},                      // 257: cut, the page end kept
        {full + "BB", full + "B", true},                          // 256
        {Repeat(kA, 400) + "C", full + "C", true},                // far past it
        {"A" + full + "C", "A " + Repeat(kA, 126) + "C", true},   // a space keeps the characters on even bytes
    };
    for (const Case& c : cases) {
        kit::ClearDebugLog();
        // The second line closes the page that the texts ending in B leave open, and shows that
        // reading goes on properly after a cut.
        LoadLines({ScriptLine(c.text), ScriptLine(kI + "C")});
        ASSERT_EQ(TalkLineCount(), 2);
        EXPECT_EQ(std::string(TalkScript[0].text), c.kept);
        EXPECT_EQ(Logged("text longer than 255 bytes, cut"), c.cut) << c.text.size();
        EXPECT_GT(PlayToEnd(), 0);
    }
}

TEST_F(TalkTest, PageRowsAtTheBoundAndPastIt) {
    for (const int rows : {kTalkPageRows, kTalkPageRows + 1, 12}) {
        kit::ClearDebugLog();
        // All rows but the last hold kA without a page end, and the last holds kI with one, so the
        // character on screen tells which script line was reached.
        std::vector<std::string> lines(static_cast<size_t>(rows - 1), ScriptLine(kA));
        lines.push_back(ScriptLine(kI + "C"));
        LoadLines(lines);
        EXPECT_EQ(Logged("a page of more than 5 lines (script line 6 on) goes on over a new page"),
                  rows > kTalkPageRows);
        // Typing stops at the fifth row whatever the page's length.
        SceneId = SceneTalk2;
        // Each of the first four rows takes one frame to type and one to move on, the fifth one
        // frame: 9 in all. The other frames show that the player waits there.
        for (int frame = 0; frame < 40; ++frame) Frame();
        EXPECT_EQ(TalkRow, kTalkPageRows - 1);
        EXPECT_EQ(Row(4), rows == kTalkPageRows ? kI : kA);
        EXPECT_EQ(TalkLine, 4);
        if (rows > kTalkPageRows) {
            Frame(true);  // turn: the sixth line starts a new page
            EXPECT_EQ(TalkLine, 5);
            EXPECT_EQ(TalkRow, 0);
            // The turn types the first character in the same frame. Of 6 lines the sixth is the
            // closing kI; of 12 it is still a kA.
            EXPECT_EQ(Row(0), rows == kTalkPageRows + 1 ? kI : kA);
        }
        // The hand-over also sets TalkLine, TalkPos and TalkRow back to 0, so the next round
        // starts from its first line.
        EXPECT_GT(PlayToEnd(), 0);
    }
}

// A label that is too long costs the whole line and is not shortened. The third line then moves up
// to record 1, while the message counts lines of the file.
TEST_F(TalkTest, LabelsAtTheBoundAndPastIt) {
    LoadLines({ScriptLine(kA + "C", std::string(kTalkLabelBytes, 'a')),
               ScriptLine(kI + "C", std::string(kTalkLabelBytes + 1, 'b')), ScriptLine(kU + "C", "c")});
    ASSERT_EQ(TalkLineCount(), 2);
    EXPECT_EQ(std::string(TalkScript[0].label), std::string(kTalkLabelBytes, 'a'));
    EXPECT_STREQ(TalkScript[1].label, "c");
    EXPECT_TRUE(Logged("line 2: label longer than 49 bytes, line dropped"));
}

// The bytes are loaded as they stand, because LoadLines would end every line with CR LF and hide
// the cases about line ends and files cut short.
TEST_F(TalkTest, BadScriptsAreReportedMendedAndStillEnd) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string message;
        int lines;
        std::string firstText;
    };
    // Where a bad line is dropped, this line is the one that remains, so a count of 1 and its text
    // show that only the bad line went.
    const std::string good = ScriptLine(kA + "C") + "\r\n";
    const Case cases[] = {
        {"no page end on the last line", ScriptLine(kA + kI) + "\r\n",
         "the last line does not end its page with C; added", 1, kA + kI + "C"},
        {"bytes that are not Shift-JIS", ScriptLine(kA + "\xff" + kI + "C") + "\r\n",
         "line 1: bytes that are not Shift-JIS are shown as ?", 1, kA + "? " + kI + "C"},
        {"a lead byte at the end", ScriptLine(kA + "\x82") + "\r\n", "bytes that are not Shift-JIS", 1,
         kA + "? C"},
        {"control bytes", ScriptLine(kA + "\t\r" + kI + "C") + "\r\n", "not Shift-JIS", 1, kA + "??" + kI + "C"},
        {"a letter in a digit field", "l,A,0,1,1,0,180,300,1,1,0,0,620,300," + kA + "C\r\n" + good,
         "line 1: a field is not as the script format asks, line dropped", 1, kA + "C"},
        {"two digits in a digit field", "l,0,12,1,1,0,180,300,1,1,0,0,620,300," + kA + "C\r\n" + good,
         "a field is not as the script format asks", 1, kA + "C"},
        {"a five-character position", "l,0,0,1,1,0,18000,300,1,1,0,0,620,300," + kA + "C\r\n" + good,
         "a field is not as the script format asks", 1, kA + "C"},
        {"a lone minus", "l,0,0,1,1,0,-,300,1,1,0,0,620,300," + kA + "C\r\n" + good,
         "a field is not as the script format asks", 1, kA + "C"},
        {"too few fields", "l,0,0,1\r\n" + good, "line 1: a field is not as the script format asks", 1,
         kA + "C"},
        {"no fields at all", "hello\r\n" + good, "line 1 has no fields, dropped", 1, kA + "C"},
        {"cut short by the end", good + "l,0,0,1,1,0,180", "a field is not as the script format asks", 1,
         kA + "C"},
        {"a label cut short", good + "label", "line 2 is cut short by the end of the file", 1, kA + "C"},
        {"LF line ends", ScriptLine(kA) + "\n" + ScriptLine(kI + "C") + "\n", "", 2, kA},
        {"a C inside a text is a letter, not a page end", ScriptLine(kA + "C" + kI) + "\r\n",
         "the last line does not end its page with C; added", 1, kA + "C " + kI + "C"},
        {"a text that begins with X", good + ScriptLine("XY" + kA + "C") + "\r\n",
         "line 2: a text that begins with X ends the script there", 1, kA + "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::ClearDebugLog();
        LoadBytes(c.bytes);
        // An empty message stands for a clean read. It needs its own branch, since Logged finds an
        // empty text in whatever line the log has.
        if (c.message.empty()) {
            EXPECT_TRUE(kit::DebugLogLines().empty());
        } else {
            // The log may be empty when this fails, so its first line is printed only if there is
            // one.
            EXPECT_TRUE(Logged(c.message)) << (kit::DebugLogLines().empty() ? "" : kit::DebugLogLines()[0]);
        }
        EXPECT_EQ(TalkLineCount(), c.lines);
        EXPECT_EQ(std::string(TalkScript[0].text), c.firstText);
        EXPECT_GT(PlayToEnd(), 0);
    }
}

TEST_F(TalkTest, AMissingScriptIsReportedAndGivesAnEmptyConversation) {
    // A script is loaded first so that the table holds lines which a failed read has to clear.
    LoadLines({ScriptLine(kA + "C"), ScriptLine(kI + "C")});
    ASSERT_EQ(TalkLineCount(), 2);
    kit::ClearDebugLog();
    LoadTalkFile((TestDir() / "no-such-script.csv").string().c_str());
    // The whole log is compared, so a second message would fail the test too.
    EXPECT_EQ(kit::DebugLogLines(), std::vector<std::string>({"adv read error"}));
    EXPECT_EQ(TalkLineCount(), 0) << "the previous script is not played again";
    EXPECT_EQ(PlayToEnd(), 1);
}

// Nothing is loaded here: the end marker has to come from ResetAllGameState in SetUp.
TEST_F(TalkTest, BeforeAnyScriptTheTableHoldsOnlyTheEndMarker) {
    EXPECT_EQ(TalkLineCount(), 0);
    EXPECT_EQ(PlayToEnd(), 1);
}

}  // namespace
