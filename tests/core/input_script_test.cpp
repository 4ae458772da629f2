// The simulator's input script: parsing and what is held in each frame.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/input_script.hpp"
#include "platform/kit.hpp"

namespace {
// Checks the input script from its text to the state of one frame. ParseInputScript turns each
// line of frame, key name and optional length into an event, and ScriptedInputAt fills in what
// those events hold down in a given frame. At gives every query zeroed keys and a zero pad mask,
// so the frames can be asked in any order and nothing carries over between expectations.
struct Held {
    std::array<std::uint8_t, 256> keys{};
    int pad = 0;
};

Held At(const InputScript& script, int frame) {
    Held held;
    ScriptedInputAt(script, frame, held.keys.data(), held.pad);
    return held;
}

TEST(InputScript, PressesLastOneFrameAndHoldsTheirLength) {
    InputScript script;
    std::string error;
    // The lines need not be in frame order: frame 0 comes after frame 150 here.
    ASSERT_TRUE(ParseInputScript("# walk, then jump while walking\n"
                                 "120 Right 60\n"
                                 "\n"
                                 "150 Up   # one frame\r\n"
                                 "  0 Pad1 2\n"
                                 "5 PadDown\n"
                                 "5 Pad12 3\n",
                                 script, error))
        << error;
    // Seven lines give five events; the comment line and the blank one add none.
    ASSERT_EQ(script.events.size(), 5u);
    EXPECT_EQ(At(script, 119).keys[kit::kKeyRight], 0);
    // A hold covers its start frame but not start plus length: 120 with length 60 is down in
    // frames 120 to 179 and up in 180.
    EXPECT_EQ(At(script, 120).keys[kit::kKeyRight], 1);
    EXPECT_EQ(At(script, 179).keys[kit::kKeyRight], 1);
    EXPECT_EQ(At(script, 180).keys[kit::kKeyRight], 0);
    EXPECT_EQ(At(script, 150).keys[kit::kKeyUp], 1);
    EXPECT_EQ(At(script, 151).keys[kit::kKeyUp], 0);
    EXPECT_EQ(At(script, 0).pad, 1 << 4);
    EXPECT_EQ(At(script, 1).pad, 1 << 4);
    EXPECT_EQ(At(script, 2).pad, 0);
    // Two events starting in the same frame are merged into one mask. PadDown has no length and
    // ends after frame 5, while Pad12 lasts through frame 7.
    EXPECT_EQ(At(script, 5).pad, (1 << 0) | (1 << 15));
    EXPECT_EQ(At(script, 7).pad, 1 << 15);
}

TEST(InputScript, EveryKeyNameMapsToItsCode) {
    struct Case {
        const char* name;
        bool onPad;
        int code;
    };
    // Key codes index the 256 key bytes; pad codes are bit numbers, with the directions on 0 to 3
    // and button n on n + 3, so Pad7 is 10.
    const Case cases[] = {
        {"Left", false, 203}, {"Right", false, 205}, {"Up", false, 200}, {"Down", false, 208},
        {"Z", false, 44},     {"C", false, 46},      {"LShift", false, 42}, {"Escape", false, 1},
        {"PadDown", true, 0}, {"PadLeft", true, 1},  {"PadRight", true, 2}, {"PadUp", true, 3},
        {"Pad1", true, 4},    {"Pad7", true, 10},    {"Pad12", true, 15},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(ParseInputScript(std::string("3 ") + c.name, script, error)) << c.name << ": " << error;
        EXPECT_EQ(script.events[0].onPad, c.onPad) << c.name;
        EXPECT_EQ(script.events[0].code, c.code) << c.name;
    }
}

TEST(InputScript, MalformedLinesAreRejectedWithTheirLineNumber) {
    const char* bad[] = {
        "10 Jump",        // unknown key
        "10 z",           // names are exact
        "Right 10",       // frame first
        "-1 Right",       // no negative frames
        "10 Right 0",     // a hold lasts at least one frame
        "10 Right 5 7",   // extra word
        "10",             // no key
        "99999999999 Z",  // frame too large
        "10 Pad13",       // pad 1 has 12 buttons
    };
    for (const char* line : bad) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(ParseInputScript(std::string("0 Z\n") + line + "\n", script, error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << " -> " << error;
    }
}

TEST(InputScript, LongHoldNearTheLastFrameDoesNotOverflow) {
    InputScript script;
    std::string error;
    // Start plus length is beyond the largest int, so an end frame computed in int would overflow.
    // Frame 2147483647 is only 647 frames into the hold and must still read as down.
    ASSERT_TRUE(ParseInputScript("2147483000 Z 2147483647", script, error)) << error;
    EXPECT_EQ(At(script, 2147483647).keys[kit::kKeyZ], 1);
    EXPECT_EQ(At(script, 2147482999).keys[kit::kKeyZ], 0);
}
}  // namespace
