// Hold counters, the fixed-key merge and the pad query.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/game_state.hpp"
#include "core/input.hpp"
#include "game/reset_all.hpp"
#include "game/scene_dispatch.hpp"
#include "platform/kit.hpp"

namespace {
// "CheckStatePadに渡した値が不正です" in Shift-JIS, the kit's text encoding.
const std::string kBadIndexMessage =
    "CheckStatePad\x82\xc9\x93\x6e\x82\xb5\x82\xbd\x92\x6c\x82\xaa\x95\x73\x90\xb3\x82\xc5\x82\xb7";

// Fixture for the tests that feed the kit scripted keys and a pad mask and then read the counters.
// Sample is one frame: it hands over the input, then updates the key counters before the pad
// counters, because a fixed key is expected to show on its action's pad bit within the same frame.
// Keys not listed are up, so an empty Sample releases everything.
class InputTest : public ::testing::Test {
protected:
    // The default buttons are set here because boot, which does it in the game, is not run. The
    // log is cleared last, so that the tests see only the lines they cause themselves.
    void SetUp() override {
        kit::SetHeadless({true, ""});
        ResetAllGameState();
        SetDefaultPadButtons();
        kit::ClearDebugLog();
    }
    // One frame of sampling with these keys down (byte value 1) and this pad mask.
    static void Sample(std::initializer_list<int> keysDown, int padMask) {
        std::array<std::uint8_t, 256> keys{};
        for (int key : keysDown) keys[key] = 1;
        kit::SetScriptedInput(keys.data(), padMask);
        UpdateKeyHold();
        UpdatePadHold();
    }
    static int PadBit(int button) { return 1 << (button + 3); }  // buttons 1..12 are bits 4..15
};

TEST_F(InputTest, KeyHoldCountsFramesDownAndOnlyByteOneIsDown) {
    Sample({kit::kKeyZ}, 0);
    EXPECT_EQ(KeyHold[kit::kKeyZ], 1);
    Sample({kit::kKeyZ}, 0);
    Sample({kit::kKeyZ}, 0);
    EXPECT_EQ(KeyHold[kit::kKeyZ], 3);
    Sample({}, 0);
    EXPECT_EQ(KeyHold[kit::kKeyZ], 0);

    // Built by hand, since Sample can only write the byte value 1.
    std::array<std::uint8_t, 256> keys{};
    keys[kit::kKeyC] = 0x80;  // not exactly 1: up
    kit::SetScriptedInput(keys.data(), 0);
    UpdateKeyHold();
    EXPECT_EQ(KeyHold[kit::kKeyC], 0);
}

TEST_F(InputTest, EachFixedKeyDrivesItsActionsBit) {
    struct Case {
        int key;
        std::initializer_list<PadAction> actions;
    };
    const Case cases[] = {
        {kit::kKeyLeft, {ActionLeft}},     {kit::kKeyRight, {ActionRight}},
        {kit::kKeyDown, {ActionDown}},     {kit::kKeyUp, {ActionUp, ActionJump}},
        {kit::kKeyZ, {ActionAttack}},      {kit::kKeyC, {ActionAnchor}},
        {kit::kKeyLShift, {ActionBomb}},   {kit::kKeyEscape, {ActionStart}},
    };
    for (const Case& c : cases) {
        // The empty frame drops the previous key's count to 0, so each key starts as a fresh press
        // and its actions read exactly 1.
        Sample({}, 0);
        Sample({c.key}, 0);
        // All actions are queried, not only the expected ones, so a key that drives one too many
        // fails as well.
        for (int a = 0; a < kPadActionCount; ++a) {
            const auto action = static_cast<PadAction>(a);
            const bool driven = std::find(c.actions.begin(), c.actions.end(), action) != c.actions.end();
            EXPECT_EQ(ActionHold(action), driven ? 1 : 0) << "key " << c.key << " action " << a;
        }
    }
}

TEST_F(InputTest, PadButtonAndItsKeyHeldTogetherGiveTheLongerHold) {
    for (int frame = 0; frame < 5; ++frame) Sample({}, PadBit(1));  // attack on button 1
    Sample({kit::kKeyZ}, PadBit(1));
    // The button has been down for six frames and the key for one; the bit takes the larger count
    // instead of their sum.
    EXPECT_EQ(PadHold[4], 6);
    EXPECT_EQ(KeyHold[kit::kKeyZ], 1);
    Sample({kit::kKeyZ}, 0);  // button released, key still down
    // With the button up, the bit falls from 6 to the key's own count of 2; it does not go on to
    // 7.
    EXPECT_EQ(PadHold[4], 2);

    Sample({}, 0);
    for (int frame = 0; frame < 7; ++frame) Sample({kit::kKeyZ}, 0);
    Sample({kit::kKeyZ}, PadBit(1));
    // The same from the other side: the key is in its eighth frame and the button in its first.
    EXPECT_EQ(PadHold[4], 8);
}

TEST_F(InputTest, PadDirectionsAndButtonsCountOnTheirBits) {
    Sample({}, 0b1001 | PadBit(12));  // down, up and button 12
    EXPECT_EQ(PadHold[0], 1);
    EXPECT_EQ(PadHold[3], 1);
    EXPECT_EQ(PadHold[15], 1);
    EXPECT_EQ(PadHold[1], 0);
    // Down and button 12 are released while up stays, so bit 0 returns to 0 and bit 3 goes on to
    // 2.
    Sample({}, 0b1000);
    EXPECT_EQ(PadHold[0], 0);
    EXPECT_EQ(PadHold[3], 2);
}

TEST_F(InputTest, ActionsSharingABitAreBothPressed) {
    // C now drives the attack's bit, so the attack reads as pressed although Z is up.
    PadButtonConfig[ActionAnchor] = PadButtonConfig[ActionAttack];
    Sample({kit::kKeyC}, 0);
    EXPECT_EQ(ActionHold(ActionAttack), 1);
    EXPECT_EQ(ActionHold(ActionAnchor), 1);
}

TEST_F(InputTest, CheckStatePadOutsideThePadLogsAndReturnsMinusOne) {
    Sample({}, PadBit(12));
    EXPECT_EQ(CheckStatePad(15), 1);
    EXPECT_TRUE(kit::DebugLogLines().empty());
    // 16 is the first index past the pad, and 0xFFFFFFFF is what -1 becomes when passed as
    // unsigned. The log is cleared for each index, so exactly one line must come from each call.
    for (uint32_t index : {16u, 255u, 0xFFFFFFFFu}) {
        kit::ClearDebugLog();
        EXPECT_EQ(CheckStatePad(index), -1) << index;
        const auto lines = kit::DebugLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines.back(), kBadIndexMessage);
    }
}

TEST_F(InputTest, ConfiguredBitOutsideThePadGetsNoKeyAndQueriesFail) {
    PadButtonConfig[ActionBomb] = 99;
    PadButtonConfig[ActionStart] = -1;
    // Comparing the whole array shows that a key whose action has no valid bit does not raise some
    // other counter instead.
    const auto before = PadHold;
    Sample({kit::kKeyLShift, kit::kKeyEscape}, 0);
    EXPECT_EQ(PadHold, before);
    EXPECT_EQ(ActionHold(ActionBomb), -1);
    EXPECT_EQ(ActionHold(ActionStart), -1);
    EXPECT_EQ(kit::DebugLogLines().back(), kBadIndexMessage);
}

TEST_F(InputTest, ButtonHeldAcrossASceneChangeIsHeldNotPressed) {
    SceneId = SceneLoadTalk1;  // a scene that moves on at once
    Sample({kit::kKeyZ}, 0);
    EXPECT_EQ(ActionHold(ActionAttack), 1);
    // The scene changes between two samples. The hold counters must survive that, or a button
    // still down would count as a new press in the next scene.
    DispatchScene();
    ASSERT_EQ(SceneId, SceneTalk1);
    Sample({kit::kKeyZ}, 0);
    EXPECT_EQ(ActionHold(ActionAttack), 2);  // the new scene sees a hold, not a press
    Sample({}, 0);
    Sample({kit::kKeyZ}, 0);
    EXPECT_EQ(ActionHold(ActionAttack), 1);  // released and pressed again
}
}  // namespace

// The log tests compare raw bytes only; this one ties the escaped bytes to readable text.
TEST_F(InputTest, BadIndexMessageIsTheJapaneseTextInShiftJis) {
    EXPECT_EQ(kit::SjisToUtf8(kBadIndexMessage), "CheckStatePadに渡した値が不正です");
}

// Held and pressed are false for an action on a pad bit outside the pad,
// whatever the keys do (the -1 of the query is not "held").
TEST_F(InputTest, ActionOnAPadBitOutsideThePadIsNeitherHeldNorPressed) {
    for (int32_t bit : {16, -1, 1000}) {
        SetDefaultPadButtons();
        PadButtonConfig[ActionRight] = bit;
        // Every pad bit is down, so a bad bit number folded back into the pad would be noticed:
        // 1000 modulo 16, for example, is 8, which is held here.
        Sample({kit::kKeyRight}, 0xFFFF);
        EXPECT_FALSE(ActionHeld(ActionRight)) << bit;
        EXPECT_FALSE(ActionPressed(ActionRight)) << bit;
        EXPECT_EQ(ActionHold(ActionRight), -1) << bit;
    }
    SetDefaultPadButtons();
    // Releases what the loop held, so that the next frame is a press with a count of 1.
    Sample({}, 0);
    Sample({kit::kKeyRight}, 0);
    EXPECT_TRUE(ActionHeld(ActionRight));
    EXPECT_TRUE(ActionPressed(ActionRight));
}
