// The front-end screens frame by frame: the opening and title, the options,
// the stage select, the clear time and ranking, the pause menu, game over
// and the ending.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "audio/music.hpp"
#include "audio/sound_request.hpp"
#include "audio/volume.hpp"
#include "core/fonts.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "frontend/clear_time.hpp"
#include "frontend/ending_pictures.hpp"
#include "frontend/language.hpp"
#include "frontend/options_screen.hpp"
#include "frontend/pause_menu.hpp"
#include "frontend/settings_file.hpp"
#include "frontend/stage_select.hpp"
#include "frontend/stage_select_state.hpp"
#include "frontend/title_menu.hpp"
#include "front_end_fixture.hpp"
#include "platform/kit.hpp"
#include "player/player.hpp"
#include "test_dir.hpp"

namespace {
namespace fs = std::filesystem;

// Drives the front-end screens one frame at a time and checks the scene they move to, their
// brightness, their sound requests and the files they write. The screens share global state, so a
// test sets the scene and cursors first, then feeds input and calls the screen function once per
// frame. Most screens get their holds written straight into PadHold by Press. The options tests go
// through OptionsFrame instead, which scripts keys and pad and lets the input layer count the
// holds. The fixture points the data folder into the test's own directory, where the saved files
// are read back.
class ScreensTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        data_ = TestDir() / "dat";
        // The tests read config.cfg, lang.cfg and rank.lst back from these two folders, so both
        // exist before a screen runs.
        fs::create_directories(data_ / "config");
        fs::create_directories(data_ / "list");
        kit::SetDataDirectory(data_.string());
        kit::SetSaveDirectory((TestDir() / "saves").string());
        kit::ClearDebugLog();
    }
    void TearDown() override {
        FrontEndTest::TearDown();
        kit::SetSaveDirectory("");
    }
    // This frame's holds: the given actions pressed (1), everything else up.
    static void Press(std::initializer_list<PadAction> actions) {
        // The hold count is set afresh to 1 on each call, so two Press calls in a row with the
        // same action read as two new presses, not as one press held longer.
        PadHold.fill(0);
        // The action is looked up in PadButtonConfig, so the hold lands on whatever bit the
        // current settings give it. Set the settings before calling Press.
        for (PadAction action : actions) PadHold[static_cast<size_t>(PadButtonConfig[action])] = 1;
        // Old sound requests are dropped before the screen runs, so a 1 found afterwards was asked
        // for in this very frame.
        for (auto& slot : SoundRequest) slot.SoundRequested = 0;
    }
    // Frames of a screen with nothing pressed.
    template <class Screen>
    static void Idle(Screen screen, int frames) {
        for (int i = 0; i < frames; ++i) {
            Press({});
            screen();
        }
    }
    fs::path data_;
};

// The points trace one fade: brightness rises by 2 a frame (127 gives 254), is capped at 255 from
// 128 to 277, then falls by 2 (278 gives 253) until 405, where 255 - 2 * 128 = -1, and stays
// there.
TEST_F(ScreensTest, FadeScreenRisesHoldsFallsAndEndsAt500OrOnAttack) {
    SceneId = SceneOpening;
    struct Point {
        int frame;  // FadeFrame before the call
        int brightness;
    };
    for (Point p : {Point{0, 0}, Point{1, 2}, Point{127, 254}, Point{128, 255}, Point{277, 255},
                    Point{278, 253}, Point{405, -1}, Point{498, -1}}) {
        ResetAllGameState();
        SceneId = SceneOpening;
        // FadeFrame starts at 0, so the call that sees p.frame is call number p.frame + 1; point 0
        // needs one call.
        Idle(ShowOpening, p.frame + 1);
        EXPECT_EQ(Brightness, p.brightness) << p.frame;
        EXPECT_EQ(SceneId, SceneOpening) << p.frame;
    }
    // The last point, 498, has already made 499 calls from a fresh state, so a single further call
    // completes the fade and resets FadeFrame for the next screen that uses it.
    Press({});
    ShowOpening();  // the 500th frame
    EXPECT_EQ(SceneId, SceneTitle);
    EXPECT_EQ(FadeFrame, 0);

    ResetAllGameState();
    SceneId = SceneGameOver;
    Idle(ShowGameOver, 10);
    // Ten frames in, the screen is still fading up, so leaving now can come only from the attack
    // press and not from the frame count.
    Press({ActionAttack});
    ShowGameOver();
    EXPECT_EQ(SceneId, SceneResetGame);
    EXPECT_EQ(FadeFrame, 0);
}

TEST_F(ScreensTest, TitleTakesAttackOnlyAfterItsFadeInAndActsOnTheCursorAtTheEndOfTheFadeOut) {
    struct Case {
        int moves;  // downs (negative: ups) during the wait
        int32_t scene;
    };
    // The menu has four items and wraps both ways: one up from the first item lands on the last,
    // exit, and four downs come back to the first.
    for (Case c : {Case{0, SceneLoadTalk1}, Case{1, SceneOptions}, Case{2, SceneStageSelect}, Case{-1, SceneExit},
                   Case{4, SceneLoadTalk1}}) {
        ResetAllGameState();
        SetDefaultSettings();
        SceneId = SceneTitle;
        // Set to 1 beforehand so that the 0 checked after choosing the first item shows that the
        // title cleared it.
        StageSelectPlay = 1;
        SceneFrame = 5;
        // The fade-in takes 64 calls; the 65th, below, is the one that reaches the waiting phase.
        // Attack is pressed in all 64 to show that none of them is remembered.
        for (int i = 0; i < 64; ++i) {
            Press({ActionAttack});  // ignored during the fade-in
            RunTitleMenu();
        }
        EXPECT_EQ(TitlePhase, TitleFadeIn);
        Press({});
        RunTitleMenu();
        EXPECT_EQ(TitlePhase, TitleWaiting);
        EXPECT_EQ(Brightness, 255);
        for (int i = 0; i < std::abs(c.moves); ++i) {
            Press({c.moves > 0 ? ActionDown : ActionUp});
            RunTitleMenu();
            EXPECT_EQ(SoundRequest[5].SoundRequested, 1);
        }
        Press({ActionAttack});
        RunTitleMenu();
        EXPECT_EQ(TitlePhase, TitleFadeOut);
        EXPECT_EQ(SoundRequest[6].SoundRequested, 1);
        // The attack frame only starts the fade-out. After 63 more frames the title is still the
        // scene, and the 64th acts on the cursor and puts phase and brightness back for the next
        // visit.
        Idle(RunTitleMenu, 63);
        EXPECT_EQ(SceneId, SceneTitle) << c.moves;
        Idle(RunTitleMenu, 1);
        EXPECT_EQ(SceneId, c.scene) << c.moves;
        EXPECT_EQ(TitlePhase, TitleFadeIn);
        EXPECT_EQ(Brightness, 255);
        if (c.scene == SceneLoadTalk1) {
            EXPECT_EQ(StageSelectPlay, 0);
        }
    }
}

// One frame of the options screen with these keys down and this pad mask,
// read through the input layer as the game reads them.
void OptionsFrame(std::initializer_list<int> keys, int padMask = 0) {
    // The key table is rebuilt on each call, so a key left out of the list is released. Holding a
    // key takes repeated calls, and pressing it anew takes a frame without it in between.
    std::uint8_t down[256] = {};
    for (int key : keys) down[key] = 1;
    kit::SetScriptedInput(down, padMask);
    // The hold counters must be updated after the scripted input is set and before RunOptions
    // reads them, or the screen would act on the previous frame's input.
    UpdateKeyHold();
    UpdatePadHold();
    for (auto& slot : SoundRequest) slot.SoundRequested = 0;
    RunOptions();
}

TEST_F(ScreensTest, LeftOrRightOnTheWaitingTitleSwitchesTheLanguageAndSavesTheChoice) {
    SceneId = SceneTitle;
    Press({ActionRight});  // the fade-in takes no key
    RunTitleMenu();
    EXPECT_EQ(kit::Language(), "ja");
    // With the one fade-in frame above this makes 65 calls, the count at which the title starts to
    // wait for input.
    Idle(RunTitleMenu, 64);
    ASSERT_EQ(TitlePhase, TitleWaiting);
    auto saved = [this] {
        // Binary mode and a raw read keep the carriage returns, so the comparison covers the exact
        // line endings as well as the language code.
        std::ifstream file(data_ / "config/lang.cfg", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    Press({ActionRight});
    RunTitleMenu();
    EXPECT_EQ(kit::Language(), "en");
    EXPECT_EQ(SoundRequest[5].SoundRequested, 1);
    EXPECT_EQ(saved(), "/ja or en\r\nen\r\n");
    EXPECT_EQ(ReadSavedLanguage(), "en") << "the next start finds it";
    Press({ActionLeft});
    RunTitleMenu();
    EXPECT_EQ(kit::Language(), "ja");
    EXPECT_EQ(saved(), "/ja or en\r\nja\r\n");
    Press({ActionAttack, ActionRight});  // the choice wins: the title fades out in its language
    RunTitleMenu();
    EXPECT_EQ(TitlePhase, TitleFadeOut);
    EXPECT_EQ(kit::Language(), "ja");
}

TEST_F(ScreensTest, OptionsConfirmSavesTheLevelsAndBackLeavesOnlyOnAButton) {
    SceneId = SceneOptions;
    // Both levels start in the middle, so a move either way shows: four presses right take music
    // from 2 to 4 with two to spare, and one press left takes sound from 2 to 1.
    MusicVolume = SoundVolume = 2;
    // The 0 entries are frames with none of the named keys down. Without them the second Down
    // would count as the first one still held.
    for (int key : {kit::kKeyDown, 0, kit::kKeyDown, 0}) OptionsFrame({key});
    ASSERT_EQ(OptionCursor, OptionMusicLevel);
    for (int i = 0; i < 4; ++i) {  // capped at 4
        OptionsFrame({kit::kKeyRight});
        OptionsFrame({});
    }
    EXPECT_EQ(MusicVolume, 4);
    for (int key : {kit::kKeyDown, 0, kit::kKeyLeft, 0}) OptionsFrame({key});
    EXPECT_EQ(SoundVolume, 1);
    for (int key : {kit::kKeyDown, 0, kit::kKeyZ, 0}) OptionsFrame({key});  // Z, the pending attack, confirms
    std::ifstream file(data_ / "config/config.cfg", std::ios::binary);
    std::string header, values;
    std::getline(file, header);
    // The first line is skipped as a header. getline removes the line feed but leaves the carriage
    // return, hence the \r in the expected text. The last two numbers, 4 and 1, are the music and
    // sound levels set above.
    std::getline(file, values);
    EXPECT_EQ(values, "0,1,2,3,4,6,5,10,7,4,1\r");
    OptionsFrame({kit::kKeyDown});
    ASSERT_EQ(OptionCursor, OptionBack);
    // A direction does not leave: Left, Right, Down (to row 0) and Up (back).
    for (int key : {kit::kKeyLeft, 0, kit::kKeyRight, 0, kit::kKeyDown, 0, kit::kKeyUp, 0}) OptionsFrame({key});
    EXPECT_EQ(SceneId, SceneOptions);
    OptionsFrame({kit::kKeyC});  // any button does
    EXPECT_EQ(SceneId, SceneTitle);
}

TEST_F(ScreensTest, HeldButtonOnTheAttackRowSwapsWithJump) {
    OptionCursor = OptionAttackButton;
    // Bit 6 belongs to jump, so giving it to attack hands jump the old attack bit 4. Holding on
    // for two more frames must not undo the swap. The change stays in PendingButtons until it is
    // confirmed.
    for (int frame = 0; frame < 3; ++frame) OptionsFrame({}, 1 << 6);  // the pad's button 3, jump's
    EXPECT_EQ(PendingButtons.attack, 6);
    EXPECT_EQ(PendingButtons.jump, 4);
    EXPECT_EQ(PadButtonConfig[ActionAttack], 4);  // not before confirming
}

// The Up arrow drives the jump action's bit as well as up; on this screen it
// only moves the cursor, on every row, as the pad's up does. The other
// directions, the arrows' and the pad's, never leave, save or assign either.
TEST_F(ScreensTest, DirectionsMoveTheOptionsCursorAndNeverCountAsAButton) {
    // A key of 0 means that no key is down. In padMask bit 0 is down, bit 1 left, bit 2 right and
    // bit 3 up.
    struct Case {
        const char* what;
        int32_t from, to;
        int key, padMask;
    };
    const Case cases[] = {
        {"Up arrow from row 0 wraps to the back row and stays", OptionAttackButton, OptionBack, kit::kKeyUp, 0},
        {"Up arrow from the back row onto confirm saves nothing", OptionBack, OptionConfirm, kit::kKeyUp, 0},
        {"Up arrow onto row 0 assigns nothing", OptionJumpButton, OptionAttackButton, kit::kKeyUp, 0},
        {"pad up from row 0", OptionAttackButton, OptionBack, 0, 1 << 3},
        {"pad up onto row 0", OptionJumpButton, OptionAttackButton, 0, 1 << 3},
        {"pad down from the back row wraps to row 0", OptionBack, OptionAttackButton, 0, 1 << 0},
        {"pad down onto confirm", OptionEffectLevel, OptionConfirm, 0, 1 << 0},
        {"Down arrow onto confirm", OptionEffectLevel, OptionConfirm, kit::kKeyDown, 0},
        {"pad left on the back row", OptionBack, OptionBack, 0, 1 << 1},
        {"pad right on confirm", OptionConfirm, OptionConfirm, 0, 1 << 2},
        {"pad left and right on the attack row", OptionAttackButton, OptionAttackButton, 0, (1 << 1) | (1 << 2)},
        {"pad left and right on the jump row", OptionJumpButton, OptionJumpButton, 0, (1 << 1) | (1 << 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllGameState();
        SetDefaultSettings();
        SceneId = SceneOptions;
        OptionCursor = c.from;
        // The cursor is checked on the first frame alone, since this test does not fix where a
        // held direction takes it later. Scene, buttons and file are checked after all twenty
        // frames, so a late effect of holding is caught too.
        for (int frame = 0; frame < 20; ++frame) {  // pressed, then held
            OptionsFrame(c.key ? std::initializer_list<int>{c.key} : std::initializer_list<int>{}, c.padMask);
            if (frame == 0) {
                EXPECT_EQ(OptionCursor, c.to);
            }
        }
        EXPECT_EQ(SceneId, SceneOptions);
        // 4 and 6 are the default bits of attack and jump; other numbers here would mean that a
        // direction had been taken as a button.
        EXPECT_EQ(PendingButtons.attack, 4);
        EXPECT_EQ(PendingButtons.jump, 6);
        EXPECT_FALSE(fs::exists(data_ / "config/config.cfg"));
        // A frame with nothing down ends the held direction, so that the Z below arrives alone as
        // a new press.
        OptionsFrame({});
        // Z still confirms, or leaves from the back row.
        OptionCursor = OptionConfirm;
        OptionsFrame({kit::kKeyZ});
        EXPECT_TRUE(fs::exists(data_ / "config/config.cfg"));
        // Resetting the game state does not touch the disk, so the file must go before the next
        // case checks that none was written.
        fs::remove(data_ / "config/config.cfg");
    }
}

// Z on the jump row would give jump the attack key's bit and attack the bit of
// the pad's button 3, which no key presses: refused with a knock. The pad's
// own button 1 there makes the swap (the pad then confirms with button 3).
TEST_F(ScreensTest, AKeyCannotLeaveTheKeyboardWithoutAConfirmKey) {
    SceneId = SceneOptions;
    OptionCursor = OptionJumpButton;
    OptionsFrame({kit::kKeyZ});
    EXPECT_EQ(SoundRequest[12].SoundRequested, 1);
    OptionsFrame({kit::kKeyZ});
    EXPECT_EQ(SoundRequest[12].SoundRequested, 0) << "one knock per press";
    EXPECT_EQ(PendingButtons.jump, 6);
    EXPECT_EQ(PendingButtons.attack, 4);
    OptionsFrame({});
    OptionsFrame({kit::kKeyC});  // the anchor's bit: the keyboard keeps Z on attack
    EXPECT_EQ(PendingButtons.jump, 5);
    EXPECT_EQ(PendingButtons.attack, 4);
    OptionsFrame({});
    // Jump holds 5 by now, not its default 6. Taking bit 4 from attack therefore hands attack that
    // 5: the swap exchanges the current pair, not the defaults.
    OptionsFrame({}, 1 << 4);  // the pad's button 1
    EXPECT_EQ(PendingButtons.jump, 4);
    EXPECT_EQ(PendingButtons.attack, 5);
}

TEST_F(ScreensTest, StageSelectStartsOnlyOpenStagesAndBackReturnsToTheTitle) {
    // Stages count from 0, so only the second row is open. The first attack, on row 0, must leave
    // the scene alone.
    StageUnlocked = {0, 1, 0, 0, 0, 0};
    SceneId = SceneStageSelect;
    Press({ActionAttack});  // stage 1 is locked
    RunStageSelect();
    EXPECT_EQ(SceneId, SceneStageSelect);
    Press({ActionDown});
    RunStageSelect();
    EXPECT_EQ(SelectedStage, 1);
    Press({ActionAttack});
    RunStageSelect();
    EXPECT_EQ(SceneId, SceneStageStart);
    EXPECT_EQ(StageIndex, 1);
    EXPECT_EQ(StageSelectPlay, 1);

    // The scene is entered again with StageSelectPlay still 1 from the start above, so the 0 at
    // the end shows that going back clears it.
    SceneId = SceneStageSelect;
    SelectCursor = 0;
    Press({ActionUp});  // row 0 wraps to the back row
    RunStageSelect();
    EXPECT_EQ(SelectCursor, kSelectBackRow);
    Press({ActionAttack});
    RunStageSelect();
    EXPECT_EQ(SceneId, SceneTitle);
    EXPECT_EQ(StageSelectPlay, 0);
}

TEST_F(ScreensTest, NewTimeBlinksTenOnTenOffFrom270To399) {
    NewRankPlace = 3;
    struct Case {
        int32_t row, f;
        bool shown;
    };
    // Rows appear five frames apart: row 3 at 220 + 5 * 3 = 235, row 9 at 265. From 270 to 399 the
    // new row shows while (f - 270) / 10 is even: 279 gives 0, shown; 280 gives 1, hidden; 399
    // gives 12, shown. Row 2 is not the new one and stays on at 280.
    for (Case c : {Case{3, 234, false}, Case{3, 235, true}, Case{3, 269, true}, Case{3, 270, true},
                   Case{3, 279, true}, Case{3, 280, false}, Case{3, 289, false}, Case{3, 290, true},
                   Case{3, 389, false}, Case{3, 399, true}, Case{3, 400, true}, Case{2, 280, true}, Case{9, 264, false},
                   Case{9, 265, true}}) {
        EXPECT_EQ(RankRowShown(c.row, c.f), c.shown) << c.row << " at " << c.f;
    }
}

TEST_F(ScreensTest, ClearTimeRanksAtItsFirstFrameAndLeavesAfter700) {
    for (int32_t fromSelect : {0, 1}) {
        ResetAllGameState();
        // 52 belongs between 50 and 55, which is place 2 counted from 0. The later times move down
        // one place and 120 drops off the end, both in the table and in the file.
        RankTimes[0] = {45, 50, 55, 60, 70, 80, 90, 100, 110, 120};
        StageSelectPlay = fromSelect;
        ElapsedSeconds = 52;
        SceneId = SceneClearTime;
        RunClearTime();
        EXPECT_EQ(NewRankPlace, 2);
        EXPECT_EQ(RankTimes[0][2], 52);
        EXPECT_EQ(Brightness, 127);
        std::ifstream file(data_ / "list/rank.lst", std::ios::binary);
        std::string first;
        std::getline(file, first);
        EXPECT_EQ(first, "45,50,52,55,60,70,80,90,100,110\r");
        // The first frame has already run, so this loop brings the total to kClearTimeFrames - 1
        // and the scene must still be the same. The single call after it leaves.
        for (int f = 1; f < kClearTimeFrames - 1; ++f) {
            Press({});
            RunClearTime();
            if (f == 60 || f == 100) {
                EXPECT_EQ(SoundRequest[16].SoundRequested, 1) << f;
            }
        }
        EXPECT_EQ(SceneId, SceneClearTime);
        RunClearTime();
        // A run begun from the stage select ends in a game reset, while a story run goes on to the
        // second talk.
        EXPECT_EQ(SceneId, fromSelect == 1 ? SceneResetGame : SceneLoadTalk2);
        EXPECT_EQ(FadeFrame, 0);
        EXPECT_EQ(RankTimes[0][2], 52);  // entered once
    }
}

TEST_F(ScreensTest, PauseMenuResumesGoesToTheTitleOrQuits) {
    struct Case {
        int32_t playScene, pausedScene;
        std::initializer_list<PadAction> choice;  // pressed on the menu
        int downs;
        int32_t after;
    };
    // The items are resume, title and quit, from top to bottom. Start resumes wherever the cursor
    // is and wins over attack in the same frame, so attack with start on the quit item returns to
    // the boss fight.
    const Case cases[] = {
        {SceneStagePlay, ScenePausedStage, {ActionAttack}, 0, SceneStagePlay},
        {SceneStagePlay, ScenePausedStage, {ActionStart}, 1, SceneStagePlay},
        {SceneStagePlay, ScenePausedStage, {ActionAttack}, 1, SceneResetGame},
        {SceneBossFight, ScenePausedBoss, {ActionAttack}, 2, SceneExit},
        {SceneBossFight, ScenePausedBoss, {ActionAttack, ActionStart}, 2, SceneBossFight},
        {SceneBossFight, ScenePausedBoss, {ActionAttack}, 3, SceneBossFight},  // down wraps to the first item
    };
    for (const Case& c : cases) {
        ResetAllGameState();
        SetDefaultSettings();
        CreateFontsAndColours();
        // Music is marked as playing so that MusicIdle, checked after the choice to go to the
        // title, can be seen as a change.
        MusicState = MusicStagePlaying;
        SceneId = c.playScene;
        Press({ActionStart});
        HandlePause();
        ASSERT_EQ(SceneId, c.pausedScene);
        EXPECT_NE(PauseCapture, -1);
        for (int i = 0; i < c.downs; ++i) {
            Press({ActionDown});
            HandlePause();
        }
        Press(c.choice);
        HandlePause();
        EXPECT_EQ(SceneId, c.after) << c.downs;
        if (c.after == SceneResetGame) {
            EXPECT_EQ(MusicState, MusicIdle);
        }
        if (c.after == SceneExit) {
            EXPECT_EQ(SceneFrame, 0);
        }
        // A choice puts the cursor back on the first item; start alone keeps it.
        EXPECT_EQ(PauseCursorStage + PauseCursorBoss, c.choice.size() == 1 && *c.choice.begin() == ActionStart ? c.downs : 0);    }
}

TEST_F(ScreensTest, RepeatedPausesReuseOneCaptureAndTheDeadHeroineCannotPauseABossFight) {
    SceneId = SceneStagePlay;
    Press({ActionStart});
    HandlePause();
    // Pause, resume and pause again must give the same handle; a new one for each pause would pile
    // up images over a long game.
    const kit::ImageHandle first = PauseCapture;
    Press({ActionStart});
    HandlePause();
    ASSERT_EQ(SceneId, SceneStagePlay);
    Press({ActionStart});
    HandlePause();
    EXPECT_EQ(PauseCapture, first);

    SceneId = SceneBossFight;
    // The same start press that paused the stage above has no effect here, because the dead state
    // blocks it in the boss fight.
    Player.state = PlayerDead;
    Press({ActionStart});
    HandlePause();
    EXPECT_EQ(SceneId, SceneBossFight);
}

TEST_F(ScreensTest, EndingLasts500FramesWithoutSkipping) {
    SceneId = SceneEnding;
    StageIndex = 6;
    // Attack is pressed anew on each of these frames, which would end the opening or game over
    // screen at once; here the scene must last to the final call. The fade itself has the same
    // shape: 255 still at frame 277, -1 at the end.
    for (int f = 0; f < kEndingFrames - 1; ++f) {
        Press({ActionAttack});
        ShowEnding();
        if (f == 277) {
            EXPECT_EQ(Brightness, 255);
        }
    }
    EXPECT_EQ(SceneId, SceneEnding);
    EXPECT_EQ(Brightness, -1);
    ShowEnding();
    EXPECT_EQ(SceneId, SceneResetGame);
}

}  // namespace
