// The window mode (under SDL's dummy video driver in the test run): the
// 800 x 600 back buffer, presenting, the real clock, and pads plugged in and
// out while the game runs.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sanitizer/lsan_interface.h>

#include "platform/kit.hpp"
#include "platform/kit_state.hpp"

namespace {

// SDL's window and joystick back ends keep allocations in libraries they load
// and unload themselves; the leak checker cannot attribute them, so it skips
// what these tests allocate (leaks of the kit are checked by the headless tests).
class WindowKit : public ::testing::Test {
protected:
    void SetUp() override {
        __lsan_disable();
        kit::SetHeadless(kit::HeadlessOptions{});
        kit::SetWindowedMode(1);
        if (kit::InitPlatform() != 0) GTEST_SKIP() << "no video driver";
        started_ = true;
    }
    void TearDown() override {
        if (started_) kit::EndPlatform();
        __lsan_enable();
    }
    bool started_ = false;
};

}  // namespace

TEST_F(WindowKit, DrawsIntoAnExactBackBufferThatSurvivesPresent) {
    kit::DrawRect(0, 0, 800, 600, kit::MakeColour(0, 0, 80), true);
    kit::DrawRect(790, 590, 800, 600, kit::MakeColour(255, 255, 0), true);
    kit::PresentFrame();
    EXPECT_EQ(kit::PumpMessages(), 0);
    EXPECT_EQ(kit::ReadScreenPixel(0, 0), 0x000050u);
    EXPECT_EQ(kit::ReadScreenPixel(799, 599), 0xFFFF00u);
    EXPECT_EQ(kit::ReadScreenPixel(789, 589), 0x000050u);
    ASSERT_EQ(kit::ClearDrawTarget(), 0);
    EXPECT_EQ(kit::ReadScreenPixel(799, 599), 0x000000u);

    int before = kit::GetTimeMs();
    kit::SleepMs(20);
    EXPECT_GE(kit::GetTimeMs() - before, 20);
}

TEST_F(WindowKit, PadsArePluggedInMappedAndUnplugged) {
    // The test window never has the focus; let the pad through anyway.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "test pad";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    kit::PumpMessages();
    ASSERT_EQ(kit::GetPadCount(), 1);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);

    struct Case {
        const char* what;
        int button;  // SDL game-controller button, or -1
        int axis;    // SDL game-controller axis, or -1
        int value;
        int mask;
    };
    const Case cases[] = {
        {"nothing", -1, -1, 0, 0},
        {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1, 0, 1 << 0},
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0, 1 << 1},
        {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1, 0, 1 << 2},
        {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, -1, 0, 1 << 3},
        {"stick left", -1, SDL_CONTROLLER_AXIS_LEFTX, -30000, 1 << 1},
        {"stick up", -1, SDL_CONTROLLER_AXIS_LEFTY, -30000, 1 << 3},
        {"stick inside the dead zone", -1, SDL_CONTROLLER_AXIS_LEFTX, 8000, 0},
        {"A is button 1", SDL_CONTROLLER_BUTTON_A, -1, 0, 1 << 4},
        {"B is button 2", SDL_CONTROLLER_BUTTON_B, -1, 0, 1 << 5},
        {"START is button 8", SDL_CONTROLLER_BUTTON_START, -1, 0, 1 << 11},
        {"right trigger is button 12", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 1 << 15},
    };
    for (const Case& c : cases) {
        if (c.button >= 0) SDL_JoystickSetVirtualButton(joystick, c.button, 1);
        if (c.axis >= 0) SDL_JoystickSetVirtualAxis(joystick, c.axis, static_cast<Sint16>(c.value));
        kit::PumpMessages();
        EXPECT_EQ(kit::ReadPad(1), c.mask) << c.what;
        if (c.button >= 0) SDL_JoystickSetVirtualButton(joystick, c.button, 0);
        if (c.axis >= 0) SDL_JoystickSetVirtualAxis(joystick, c.axis, 0);
    }
    SDL_JoystickDetachVirtual(device);
    kit::PumpMessages();
    EXPECT_EQ(kit::GetPadCount(), 0);
    EXPECT_EQ(kit::ReadPad(1), 0);
}

TEST(KitKeyboard, TheGameKeysHaveTheirScanCodes) {
    struct Case {
        SDL_Scancode sdl;
        int game;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, kit::kKeyEscape}, {SDL_SCANCODE_LSHIFT, kit::kKeyLShift},
        {SDL_SCANCODE_Z, kit::kKeyZ},           {SDL_SCANCODE_C, kit::kKeyC},
        {SDL_SCANCODE_UP, kit::kKeyUp},         {SDL_SCANCODE_LEFT, kit::kKeyLeft},
        {SDL_SCANCODE_RIGHT, kit::kKeyRight},   {SDL_SCANCODE_DOWN, kit::kKeyDown},
        {SDL_SCANCODE_1, 2},                    {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_Q, 16},                   {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_X, 45},                   {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_RETURN, 28},              {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_KP_ENTER, 0x9C},          {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(kit::detail::GameScanCode(c.sdl), c.game) << SDL_GetScancodeName(c.sdl);
}
