// The key hints at the foot of the menus (the keyboard's keys, or the pad's
// buttons once the pad is in use) and the stage select's answer to a locked
// stage (its sound and its message).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "audio/sound_request.hpp"
#include "core/fonts.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "frontend/key_hints.hpp"
#include "frontend/pause_menu.hpp"
#include "frontend/stage_select.hpp"
#include "frontend/stage_select_state.hpp"
#include "front_end_fixture.hpp"
#include "platform/kit.hpp"
#include "test_dir.hpp"

namespace {

const std::string kButton = "\x83\x7b\x83\x5e\x83\x93";  // ボタン
constexpr int kLockedSound = 9;
constexpr int kDecideSound = 6;

class KeyHintsTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        CreateFontsAndColours();
        kit::SetDataDirectory((TestDir() / "dat").string());
    }
    void TearDown() override {
        Input(-1, 0);
        FrontEndTest::TearDown();
    }
    // This frame's keyboard (one key down, or none for -1) and pad mask, read
    // as the frame loop reads them.
    static void Input(int key, int padMask) {
        std::array<std::uint8_t, 256> keys{};
        if (key >= 0) keys[static_cast<size_t>(key)] = 1;
        kit::SetScriptedInput(keys.data(), padMask);
        UpdateKeyHold();
        UpdatePadHold();
        for (auto& slot : SoundRequest) slot.SoundRequested = 0;
    }
    // A 64-bit FNV-1a hash of the pixels of a rectangle.
    static std::uint64_t AreaHash(int left, int top, int right, int bottom) {
        std::uint64_t hash = 1469598103934665603ull;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) hash = (hash ^ kit::ReadScreenPixel(x, y)) * 1099511628211ull;
        }
        return hash;
    }
    // Whether a bright pixel (the white of a text) lies in the rectangle.
    static bool BrightIn(int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const kit::Colour c = kit::ReadScreenPixel(x, y);
                if ((c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) > 200) return true;
            }
        }
        return false;
    }
};

TEST_F(KeyHintsTest, HintsNameThePadOnceItIsUsedAndTheKeyboardAgainAfterAKey) {
    struct Step {
        int key;      // key down this frame, -1 for none
        int padMask;  // pad bits down this frame
        std::string attack, start;
    };
    const Step steps[] = {
        {-1, 0, "Z", "Esc"},                                   // the keyboard until the pad is used
        {-1, 1 << 15, kButton + "04", kButton + "10"},         // any pad button: the configured buttons
        {-1, 0, kButton + "04", kButton + "10"},               // nothing down: the device stays
        {kit::kKeyZ, 0, "Z", "Esc"},                           // a key: the keyboard again
        {-1, 1 << 0, kButton + "04", kButton + "10"},          // the pad's directions count as the pad
        {kit::kKeyLShift, 0, "Z", "Esc"},                      // any key counts, not only the menu keys
        {kit::kKeyC, 1 << 4, kButton + "04", kButton + "10"},  // both at once: the pad wins
    };
    for (const Step& step : steps) {
        Input(step.key, step.padMask);
        NoteHintDevice();
        EXPECT_EQ(HintKeyName(HintAttack), step.attack) << step.key << " / " << step.padMask;
        EXPECT_EQ(HintKeyName(HintStart), step.start) << step.key << " / " << step.padMask;
        EXPECT_EQ(HintKeyName(HintUpDown), "\x81\xaa\x81\xab") << "the arrows name both devices";
    }
    // The pad's names follow the configuration.
    PadButtonConfig[ActionAttack] = 7;
    PadButtonConfig[ActionStart] = 15;
    EXPECT_EQ(HintKeyName(HintAttack), kButton + "07");
    EXPECT_EQ(HintKeyName(HintStart), kButton + "15");
    ResetAllGameState();
    EXPECT_FALSE(HintsNamePad) << "a reset names the keyboard";
}

TEST_F(KeyHintsTest, PauseHintLineShowsUnderTheItemsAndChangesWithTheDevice) {
    // One frame of the stage pause with the given input (neither touches the menu:
    // left shift and pad button 12 do nothing there): the hash of the hint band.
    const auto pauseFrame = [this](int key, int padMask) {
        SceneId = ScenePausedStage;
        Input(key, padMask);
        kit::ClearDrawTarget();
        HandlePause();
        EXPECT_EQ(SceneId, ScenePausedStage);
        EXPECT_TRUE(BrightIn(200, 352, 600, 376)) << "the hint line";
        return std::make_pair(AreaHash(200, 352, 600, 376), AreaHash(320, 195, 480, 345));
    };
    const auto keyboard = pauseFrame(kit::kKeyLShift, 0);
    const auto pad = pauseFrame(-1, 1 << 15);
    EXPECT_NE(keyboard.first, pad.first) << "the pad's buttons replace the keys";
    EXPECT_EQ(keyboard.second, pad.second) << "the heading and the items do not move";
    EXPECT_EQ(pauseFrame(kit::kKeyLShift, 0).first, keyboard.first);
}

TEST_F(KeyHintsTest, ALockedStageAnswersWithItsSoundAndAMessageUntilTheCursorMovesOrTimeRunsOut) {
    // The message stands where an open stage's times would: the times panel.
    const auto messageShown = [this] {
        Input(-1, 0);
        kit::ClearDrawTarget();
        RunStageSelect();
        return BrightIn(310, 225, 540, 360);
    };
    SceneId = SceneStageSelect;
    Brightness = 255;
    StageUnlocked = {1, 0, 0, 0, 0, 0};
    SelectCursor = 2;
    EXPECT_FALSE(messageShown());

    Input(kit::kKeyZ, 0);
    RunStageSelect();
    EXPECT_EQ(SoundRequest[kLockedSound].SoundRequested, 1);
    EXPECT_EQ(SoundRequest[kDecideSound].SoundRequested, 0);
    EXPECT_EQ(SceneId, SceneStageSelect) << "a locked stage still cannot be played";
    EXPECT_EQ(StageSelectPlay, 0);
    int frames = 0;
    while (frames < 1000 && messageShown()) ++frames;
    EXPECT_EQ(frames, 120) << "the message lasts two seconds";

    Input(kit::kKeyZ, 0);
    RunStageSelect();
    EXPECT_TRUE(messageShown());
    Input(kit::kKeyDown, 0);
    RunStageSelect();
    EXPECT_EQ(SelectCursor, 3);
    EXPECT_FALSE(messageShown()) << "a cursor move ends it";

    // An open stage starts as it always did, without the locked sound.
    SelectCursor = 0;
    Input(kit::kKeyZ, 0);
    RunStageSelect();
    EXPECT_EQ(SceneId, SceneStageStart);
    EXPECT_EQ(SoundRequest[kLockedSound].SoundRequested, 0);
    EXPECT_EQ(SoundRequest[kDecideSound].SoundRequested, 1);
    EXPECT_EQ(LockedMessageFrames, 0);
}

}  // namespace
