// The conversation player: typing two bytes a frame, the page end, the attack
// and anchor keys, empty lines, the hand-over at the end marker, and what it draws.
#include "talk_fixture.hpp"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/fonts.hpp"

namespace {

TEST_F(TalkTest, TypesOneTwoByteCharacterAFrameAndWaitsAtThePageEnd) {
    LoadLines({ScriptLine(kA + kI + kU), ScriptLine(kU + kA + "C"), ScriptLine(kI + "C")});
    SceneId = SceneTalk2;
    Frame();
    EXPECT_EQ(Row(0), kA);
    Frame();
    EXPECT_EQ(Row(0), kA + kI);
    Frame();
    Frame();  // the end of the line: a new row, the next line
    EXPECT_EQ(TalkRow, 1);
    EXPECT_EQ(TalkLine, 1);
    EXPECT_EQ(Row(1), "");
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Row(0), kA + kI + kU);
    EXPECT_EQ(Row(1), kU + kA) << "the page end is not shown";
    EXPECT_EQ(TalkPos, 4);
    EXPECT_EQ(TalkLine, 1) << "waiting at the page end";
    EXPECT_EQ(SceneId, SceneTalk2);
    EXPECT_EQ(SceneFrame, 14);
}

TEST_F(TalkTest, ThePageEndMarkBlinksOnlyWhileAPageWaits) {
    LoadLines({ScriptLine(kA + kI + kU + "C"), ScriptLine(Repeat(kA, 10) + "C")});
    SceneId = SceneTalk2;
    Frame();
    Frame();
    EXPECT_FALSE(PageEndMarkShown()) << "still typing";
    Frame();
    ASSERT_EQ(TalkPos, 6) << "the page waits at its end";
    // While it waits, the mark shows for 20 frames and hides for 20, whatever the phase it starts in.
    std::vector<int> runs{0};
    bool shown = PageEndMarkShown();
    for (int i = 0; i < 100; ++i) {
        Frame();
        if (PageEndMarkShown() != shown) {
            shown = !shown;
            runs.push_back(0);
        }
        ++runs.back();
    }
    ASSERT_GE(runs.size(), 4u);
    for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], 20) << "run " << i;
    Frame(true);  // turns the page: the next one types for ten frames, without the mark
    for (int i = 0; i < 8; ++i) {
        Frame();
        EXPECT_FALSE(PageEndMarkShown()) << "typing frame " << i;
    }
    EXPECT_EQ(PlayToEnd(), 2);
    EXPECT_FALSE(PageEndMarkShown()) << "the end marker shows no mark";
}

TEST_F(TalkTest, OneByteTextTypesTwoLettersAFrameAndEndsItsPageOnlyAtItsFinalC) {
    // A "C" that is not the last byte of its text is a letter, wherever it stands.
    LoadLines({ScriptLine("Come, Cat.C"), ScriptLine("Cold.C")});
    SceneId = SceneTalk2;
    Frame();
    EXPECT_EQ(Row(0), "Co");
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(Row(0), "Come, Cat.");
    EXPECT_EQ(TalkLine, 0) << "waiting at the page end";
    Frame(true);
    EXPECT_EQ(TalkLine, 1);
    EXPECT_EQ(Row(0), "Co");
    Frame();
    Frame();
    EXPECT_EQ(std::string(TalkScript[1].text), "Cold. C") << "an odd text gets a space before its page end";
    EXPECT_EQ(Row(0), "Cold. ");
    EXPECT_EQ(TalkPos, 6);
    Frame(true);
    EXPECT_EQ(SceneId, kNextScene);
}

TEST_F(TalkTest, TheFastTextKeyTakesAsManyFramesForOneByteTextAsForTwoByteText) {
    // The whole-game scripts hold the key through every conversation: the same
    // pages take the same frames in either language.
    LoadLines({ScriptLine(kA + kI), ScriptLine(kU + "C"), ScriptLine(kA + "C")});
    const int japanese = PlayToEnd();
    LoadLines({ScriptLine("A Cold wind blows over the snowfield"), ScriptLine("and the Castle.C"), ScriptLine("C.C")});
    EXPECT_EQ(PlayToEnd(), japanese);
    EXPECT_EQ(japanese, 3) << "completed, turned onto a one-character page, turned onto the end";
}

TEST_F(TalkTest, AttackCompletesThePageThenTurnsIt) {
    LoadLines({ScriptLine(kA + kI), ScriptLine(kU + kA + "C"), ScriptLine(kI + kI + "C")});
    SceneId = SceneTalk2;
    Frame();
    Frame(true);
    EXPECT_EQ(Row(0), kA + kI);
    EXPECT_EQ(Row(1), kU + kA);
    EXPECT_EQ(TalkPos, 4);
    Frame(true);  // turns: the next page starts typing in the same frame, over row 0
    EXPECT_EQ(TalkLine, 2);
    EXPECT_EQ(TalkRow, 0);
    EXPECT_EQ(Row(0), kI);
    Frame();
    Frame(true);
    Frame(true);
    EXPECT_EQ(SceneId, kNextScene);
}

TEST_F(TalkTest, HoldingAnchorCompletesAPageInOneFrameAndTurnsItInTheNext) {
    LoadLines({ScriptLine(kA + kI + "C"), ScriptLine(kU + "C"), ScriptLine(kA + "C")});
    SceneId = SceneTalk2;
    Frame(false, true);
    EXPECT_EQ(Row(0), kA + kI);
    EXPECT_EQ(TalkLine, 0);
    Frame(false, true);
    EXPECT_EQ(TalkLine, 1);
    EXPECT_EQ(Row(0), kU);
    // Attack pressed with anchor held: complete and turn in one frame.
    Frame(true, true);
    EXPECT_EQ(TalkLine, 2);
    EXPECT_EQ(Row(0), kA);
    EXPECT_EQ(PlayToEnd(), 1) << "the last page turns onto the end marker";
}

TEST_F(TalkTest, AnEmptyLineMakesAnEmptyRowAndMovesOnAtOnce) {
    LoadLines({ScriptLine(""), ScriptLine(kA + "C")});
    SceneId = SceneTalk2;
    Frame();
    EXPECT_EQ(TalkRow, 1);
    EXPECT_EQ(TalkLine, 1);
    Frame();
    EXPECT_EQ(Row(0), "");
    EXPECT_EQ(Row(1), kA);
}

TEST_F(TalkTest, AnOddTextEndsItsLastCharacterWithoutReadingPastIt) {
    // A text of odd length (a read script never has one): its last byte is typed alone.
    LoadLines({ScriptLine(kA + "C")});
    std::strcpy(TalkScript[0].text, "ABD");
    SceneId = SceneTalk2;
    Frame();
    Frame();
    EXPECT_EQ(Row(0), "ABD");
    EXPECT_EQ(TalkPos, 3);
    Frame();  // the end of the line: the next record is the end marker
    EXPECT_EQ(SceneId, kNextScene);
}

TEST_F(TalkTest, TheEndMarkerHandsOverAndClearsThePlayer) {
    LoadLines({ScriptLine(kA + "C")});
    SceneId = SceneTalk2;
    Frame();
    EXPECT_EQ(TalkPortraitSlots[0].shown, 1);
    Frame(true);
    EXPECT_EQ(SceneId, kNextScene);
    EXPECT_EQ(TalkLine, 0);
    EXPECT_EQ(TalkPos, 0);
    EXPECT_EQ(TalkRow, 0);
    EXPECT_EQ(TalkPortraitSlots[0].shown, 0);
    EXPECT_EQ(TalkPortraitSlots[1].shown, 0);
}

TEST_F(TalkTest, TheSceneTableLoadsEachPartAndHandsOverToItsNextScene) {
    struct Case {
        int32_t load, play, next;
    };
    const Case cases[] = {
        {SceneLoadTalk1, SceneTalk1, SceneStageStart}, {SceneLoadTalk2, SceneTalk2, SceneBossStart},
        {SceneLoadTalk3, SceneTalk3, SceneNextStage}, {SceneLoadTalk4, SceneTalk4, SceneEnding},
    };
    for (const Case& c : cases) {
        kit::ClearDebugLog();
        StageIndex = 9;  // no such script
        SceneId = c.load;
        RunFrames(1);  // no data tree: a missing script, an empty conversation
        EXPECT_TRUE(Logged("adv read error"));
        EXPECT_EQ(SceneId, c.play);
        RunFrames(1);
        EXPECT_EQ(SceneId, c.next) << "from scene " << c.load;
    }
}

// Pictures drawn in the headless kit: solid rectangles stand for the pictures.
class TalkDrawTest : public TalkTest {
protected:
    void SetUp() override {
        TalkTest::SetUp();
        ASSERT_EQ(kit::InitPlatform(), 0);
        CreateFontsAndColours();
        TalkPictures.backgrounds[3] = Solid(800, 600, kit::MakeColour(0, 0, 200));
        TalkPictures.speechBoxes[0] = Solid(780, 240, kit::MakeColour(200, 0, 0));
        TalkPictures.speechBoxes[1] = Solid(780, 240, kit::MakeColour(0, 200, 0));
        TalkPictures.portraits[0 * 10 + 2] = Solid(100, 100, kit::MakeColour(255, 255, 255));
        TalkPictures.portraits[6 * 10 + 1] = Solid(100, 100, kit::MakeColour(255, 255, 255));
    }
    void TearDown() override { kit::EndPlatform(); }

    static kit::ImageHandle Solid(int w, int h, kit::Colour colour) {
        const kit::ImageHandle image = kit::MakeOffscreenImage(w, h);
        kit::SetDrawTarget(image);
        kit::DrawRect(0, 0, w, h, colour, true);
        kit::SetDrawTarget(kit::kBackBuffer);
        return image;
    }
    // Background 3; portrait 1 (character 0, picture 2) at (200, 150),
    // portrait 2 (character 6, picture 1) at (600, 150).
    void DrawOneFrame(int speaking1, int speaking2) {
        char line[96];
        std::snprintf(line, sizeof line, "l,3,0,1,%d,2,200,150,6,1,%d,1,600,150,", speaking1, speaking2);
        LoadLines({line + Repeat(kA, 20) + "C"});
        SceneId = SceneTalk2;
        kit::ClearDrawTarget();
        Frame(true);
    }
};

TEST_F(TalkDrawTest, ListeningPortraitsAreDimmedAndOnlySpeakersHaveBoxes) {
    DrawOneFrame(1, 0);
    EXPECT_EQ(kit::ReadScreenPixel(200, 150), kit::MakeColour(255, 255, 255));
    EXPECT_EQ(kit::ReadScreenPixel(600, 150), kit::MakeColour(123, 123, 123));
    EXPECT_EQ(kit::ReadScreenPixel(400, 40), kit::MakeColour(0, 0, 200)) << "the background";
    EXPECT_EQ(kit::ReadScreenPixel(30, 580), kit::MakeColour(200, 0, 0)) << "portrait 1's box";
    // The text, in white, over the box: some pixel of the first row is white.
    bool white = false;
    for (int y = 438; y < 462 && !white; ++y) {
        for (int x = 60; x < 560 && !white; ++x) {
            const kit::Colour c = kit::ReadScreenPixel(x, y);
            white = (c >> 16 & 0xFF) > 220 && (c >> 8 & 0xFF) > 220 && (c & 0xFF) > 220;
        }
    }
    EXPECT_TRUE(white);

    DrawOneFrame(1, 1);
    EXPECT_EQ(kit::ReadScreenPixel(600, 150), kit::MakeColour(255, 255, 255));
    EXPECT_EQ(kit::ReadScreenPixel(30, 580), kit::MakeColour(0, 200, 0)) << "portrait 2's box on top";

    DrawOneFrame(0, 0);
    EXPECT_EQ(kit::ReadScreenPixel(200, 150), kit::MakeColour(123, 123, 123));
    EXPECT_EQ(kit::ReadScreenPixel(30, 580), kit::MakeColour(0, 0, 200)) << "no box without a speaker";
}

TEST_F(TalkDrawTest, TheMarkIsDrawnRightOfTheLastCharacterOfTheWaitingPage) {
    const auto markPixels = [] {
        const int left = 60 + kit::MeasureTextF(Repeat(kA, 20).c_str(), FontMedium);
        int white = 0;
        for (int y = 435; y < 465; ++y) {
            for (int x = left; x < left + 30; ++x) {
                const kit::Colour c = kit::ReadScreenPixel(x, y);
                white += (c >> 16 & 0xFF) > 220 && (c >> 8 & 0xFF) > 220 && (c & 0xFF) > 220;
            }
        }
        return white;
    };
    struct Case {
        int32_t sceneFrame;  // before the frame
        bool shown;
    };
    for (Case c : {Case{0, true}, Case{19, true}, Case{20, false}, Case{39, false}, Case{40, true}}) {
        TalkLine = TalkPos = TalkRow = 0;  // a new conversation
        SceneFrame = c.sceneFrame;
        DrawOneFrame(1, 0);  // attack completes the page in this frame
        EXPECT_EQ(markPixels() > 0, c.shown) << "scene frame " << c.sceneFrame;
    }
}

}  // namespace
