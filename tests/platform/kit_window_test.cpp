// The window mode (under SDL's dummy video driver in the test run): the
// 800 x 600 back buffer, presenting it into the window, the real clock, and
// pads plugged in and out while the game runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/kit.hpp"
#include "platform/draw/kit_back_buffer.hpp"
#include "platform/kit_state.hpp"
#include "platform/window/kit_window.hpp"
#include "window_kit.hpp"

TEST_F(WindowKit, DrawsIntoAnExactBackBufferThatSurvivesPresent) {
    kit::DrawRect(0, 0, 800, 600, kit::MakeColour(0, 0, 80), true);
    // Right and bottom edges are excluded, so this fills x 790..799 and y 590..599: (799, 599)
    // turns yellow while (789, 589) keeps the blue.
    kit::DrawRect(790, 590, 800, 600, kit::MakeColour(255, 255, 0), true);
    kit::PresentFrame();
    EXPECT_EQ(kit::PumpMessages(), 0);
    // Pixels read back as 0xRRGGBB, so the blue of 80 is 0x50 in the low byte. Reading it after
    // PresentFrame shows that presenting leaves the back buffer as it was.
    EXPECT_EQ(kit::ReadScreenPixel(0, 0), 0x000050u);
    EXPECT_EQ(kit::ReadScreenPixel(799, 599), 0xFFFF00u);
    EXPECT_EQ(kit::ReadScreenPixel(789, 589), 0x000050u);
    ASSERT_EQ(kit::ClearDrawTarget(), 0);
    EXPECT_EQ(kit::ReadScreenPixel(799, 599), 0x000000u);

    // Only the lower bound is checked, because the system may wake the thread later than asked.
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
    // One bit for each control the pad really has: n controls give (1 << n) - 1, for example 0x3F
    // for six axes. SDL builds the controller mapping from these masks.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "test pad";
    // Returns a device index, or a negative number on failure. The index is not the instance id,
    // which is why it is converted before the joystick is looked up.
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Attaching only queues an event; the kit opens the pad while pumping.
    // SDL_JoystickFromInstanceID finds opened joysticks only, so the lookup below depends on this
    // call.
    kit::PumpMessages();
    ASSERT_EQ(kit::GetPadCount(), 1);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);

    struct Case {
        const char* what;
        int button;  // SDL game-controller button, or -1
        int axis;    // SDL game-controller axis, or -1
        int value;
        // Expected ReadPad result: bits 0 to 3 are down, left, right and up, and button n sits at
        // bit n + 3, so button 8 is bit 11 and button 12 is bit 15.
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
    // Each case sets one input, pumps so that SDL applies it, compares the whole mask, and puts
    // the input back. The comparison is exact, so a stray extra bit fails too.
    for (const Case& c : cases) {
        if (c.button >= 0) SDL_JoystickSetVirtualButton(joystick, c.button, 1);
        if (c.axis >= 0) SDL_JoystickSetVirtualAxis(joystick, c.axis, static_cast<Sint16>(c.value));
        kit::PumpMessages();
        EXPECT_EQ(kit::ReadPad(1), c.mask) << c.what;
        if (c.button >= 0) SDL_JoystickSetVirtualButton(joystick, c.button, 0);
        if (c.axis >= 0) SDL_JoystickSetVirtualAxis(joystick, c.axis, 0);
    }
    // The removal also reaches the kit through the event queue, so the pad count is checked only
    // after another pump. Reading a pad that is gone gives 0.
    SDL_JoystickDetachVirtual(device);
    kit::PumpMessages();
    EXPECT_EQ(kit::GetPadCount(), 0);
    EXPECT_EQ(kit::ReadPad(1), 0);
}

// A joystick SDL has no mapping for: raw axes 0 and 1, hat 0, buttons 1..12.
TEST_F(WindowKit, AJoystickWithoutMappingReadsItsRawAxesHatAndButtons) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    desc.naxes = 2;
    desc.nhats = 1;
    // Two more than the twelve buttons the mask has room for, so that raw button index 12 exists
    // and can be pressed.
    desc.nbuttons = 14;
    desc.name = "raw stick";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    // With a mapping the stick would count as a game controller, and the raw axes, hat and buttons
    // would not be what is tested.
    if (SDL_IsGameController(device)) GTEST_SKIP() << "SDL found a mapping for the raw stick";
    kit::PumpMessages();
    ASSERT_EQ(kit::GetPadCount(), 1);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);

    struct Case {
        const char* what;
        int button;  // raw button, or -1
        int axis;    // raw axis, or -1
        // The same field serves both kinds of input: it goes to the hat when the hat flag is set,
        // and to the axis when the axis index is not -1.
        int value;   // axis value or hat position
        bool hat;
        // Raw indices count from 0, so index i lands on bit i + 4: index 0 gives bit 4 and index
        // 11 gives bit 15. A diagonal hat position sets two direction bits at once.
        int mask;
    };
    const Case cases[] = {
        {"nothing", -1, -1, 0, false, 0},
        {"hat down", -1, -1, SDL_HAT_DOWN, true, 1 << 0},
        {"hat up-left", -1, -1, SDL_HAT_LEFTUP, true, (1 << 1) | (1 << 3)},
        {"axis 0 right", -1, 0, 30000, false, 1 << 2},
        {"axis 1 up", -1, 1, -30000, false, 1 << 3},
        {"axis inside the dead zone", -1, 0, -9000, false, 0},
        {"button 1", 0, -1, 0, false, 1 << 4},
        {"button 12", 11, -1, 0, false, 1 << 15},
        {"button 13 is beyond the mask", 12, -1, 0, false, 0},
    };
    for (const Case& c : cases) {
        if (c.button >= 0) SDL_JoystickSetVirtualButton(joystick, c.button, 1);
        if (c.axis >= 0) SDL_JoystickSetVirtualAxis(joystick, c.axis, static_cast<Sint16>(c.value));
        if (c.hat) SDL_JoystickSetVirtualHat(joystick, 0, static_cast<Uint8>(c.value));
        kit::PumpMessages();
        EXPECT_EQ(kit::ReadPad(1), c.mask) << c.what;
        if (c.button >= 0) SDL_JoystickSetVirtualButton(joystick, c.button, 0);
        if (c.axis >= 0) SDL_JoystickSetVirtualAxis(joystick, c.axis, 0);
        if (c.hat) SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_CENTERED);
    }
    SDL_JoystickDetachVirtual(device);
    kit::PumpMessages();
    EXPECT_EQ(kit::GetPadCount(), 0);
}

// A pad plugged in before the start is opened at start and announced again by
// SDL as added: it stays one pad, and unplugging it leaves none open.
TEST(KitPads, APadPresentAtStartIsOpenedOnceAndClosedWhenRemoved) {
    // Allocations made before the matching __lsan_enable are left out of the leak report. The
    // calls must pair up, so the skip path below enables it again as well.
    __lsan_disable();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL counts subsystem starts. This reference brings joysticks up before the kit starts, so a
    // pad can already be attached, and it is given back after EndPlatform.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    int device = AttachVirtualPad("early pad");
    ASSERT_GE(device, 0) << SDL_GetError();
    // Kept from before the detach, because the device index no longer names this pad afterwards.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    kit::SetHeadless(kit::HeadlessOptions{});
    kit::SetWindowedMode(1);
    if (kit::InitPlatform() != 0) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        __lsan_enable();
        GTEST_SKIP() << "no video driver";
    }
    for (int i = 0; i < 3; ++i) kit::PumpMessages();
    EXPECT_EQ(kit::GetPadCount(), 1);
    SDL_JoystickDetachVirtual(device);
    kit::PumpMessages();
    EXPECT_EQ(kit::GetPadCount(), 0);
    // SDL counts opens per joystick and forgets it only after the last close. Had the kit opened
    // the pad twice and closed it once, this lookup would still find it.
    EXPECT_EQ(SDL_JoystickFromInstanceID(id), nullptr) << "the removed pad is still open";
    kit::EndPlatform();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    __lsan_enable();
}

// The picture fills the window with its aspect kept; whole-number scaling,
// when asked for, only once the window holds the picture at least once.
TEST(KitPresent, ThePictureFillsTheWindowWithItsAspectKept) {
    // A reference into the shared state: writing integerScale here changes what ShownRect reads.
    // The copy below puts the options back for later tests.
    kit::WindowOptions& options = kit::detail::State().windowOptions;
    const kit::WindowOptions before = options;
    struct Case {
        int w, h;
        bool integer;
        SDL_Rect shown;
    };
    // The smaller ratio decides: 1920x1080 gives min(2.4, 1.8) = 1.8, so 1440x1080 with 240 px
    // left on either side. 1280x800 gives 1066.67, rounded to 1067, and the left margin of 106.5
    // becomes 106. Whole scaling turns 1.8 into 1, but 640x480, at 0.8, keeps the fraction.
    const Case cases[] = {
        {800, 600, false, {0, 0, 800, 600}},        {1920, 1080, false, {240, 0, 1440, 1080}},
        {1280, 800, false, {106, 0, 1067, 800}},    {1000, 600, false, {100, 0, 800, 600}},
        {640, 480, false, {0, 0, 640, 480}},        {800, 800, false, {0, 100, 800, 600}},
        {1920, 1080, true, {560, 240, 800, 600}},   {1700, 1200, true, {50, 0, 1600, 1200}},
        {640, 480, true, {0, 0, 640, 480}},         {1280, 800, true, {240, 100, 800, 600}},
    };
    for (const Case& c : cases) {
        options.integerScale = c.integer;
        const SDL_Rect shown = kit::detail::ShownRect(c.w, c.h);
        EXPECT_TRUE(SDL_RectEquals(&shown, &c.shown))
            << c.w << "x" << c.h << (c.integer ? " whole" : "") << ": " << shown.x << "," << shown.y << " "
            << shown.w << "x" << shown.h;
    }
    options = before;
}

// The window draws through the same back buffer and shortcuts as the
// simulator: drawing to the back buffer writes straight into its surface.
TEST_F(WindowKit, TheFrameIsDrawnIntoTheSameSurfaceAsHeadless) {
    SDL_Surface* back = kit::detail::State().backSurface;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 800);
    EXPECT_EQ(back->h, 600);
    EXPECT_EQ(back->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(kit::detail::DirectTarget(), back);
    kit::DrawRect(10, 20, 11, 21, kit::MakeColour(12, 34, 56), true);
    // The pitch is in bytes and a pixel takes four, so pitch / 4 is the row length in pixels. The
    // mask drops the alpha byte; 12, 34, 56 is 0x0C2238.
    EXPECT_EQ(static_cast<const Uint32*>(back->pixels)[20 * back->pitch / 4 + 10] & 0xFFFFFFu, 0x0C2238u);
    kit::PresentFrame();
    EXPECT_EQ(kit::detail::DirectTarget(), back) << "presenting left another draw target set";
}

// What the window shows is the back buffer, scaled and letterboxed, by
// either present path. Under the dummy video driver both end in the window's
// own surface (the texture path through SDL's software renderer), so the
// test reads the window's pixels after the present.
class PresentPathKit : public WindowKit, public ::testing::WithParamInterface<int> {
protected:
    // The hint and the options must be in place before the base SetUp, since the present path is
    // settled when the platform starts.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        kit::WindowOptions options;
        options.present = GetParam();
        kit::SetWindowOptions(options);
        WindowKit::SetUp();
    }
    void TearDown() override {
        WindowKit::TearDown();
        kit::SetWindowOptions(kit::WindowOptions{});
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
};

TEST_P(PresentPathKit, TheWindowShowsTheBackBufferScaledAndLetterboxed) {
    // Makes sure the requested path was really taken; otherwise both parameters could pass through
    // the same one.
    EXPECT_EQ(kit::detail::State().surfacePresent, GetParam() == kit::WindowOptions::PresentSurface);
    const kit::Colour blue = kit::MakeColour(0, 0, 200), red = kit::MakeColour(200, 0, 0),
                      yellow = kit::MakeColour(250, 250, 0), black = 0;
    SDL_Window* window = kit::detail::State().window;
    struct Case {
        int w, h;
        int x, y;  // a window pixel
        kit::Colour shown;
    };
    // At 1600x1200 the 10 px red square covers 0..19, so 19 is red and 21 is blue. At 1000x600 the
    // picture spans x 100..899. For fractional scales the coloured samples lie a few pixels inside
    // the edges, clear of rounding.
    const Case cases[] = {
        {800, 600, 0, 0, red},          {800, 600, 799, 599, yellow},     {800, 600, 400, 300, blue},
        {1600, 1200, 19, 19, red},      {1600, 1200, 1590, 1190, yellow}, {1600, 1200, 21, 21, blue},
        {1000, 600, 50, 300, black},    {1000, 600, 100, 0, red},         {1000, 600, 899, 599, yellow},
        {1000, 600, 950, 300, black},   {800, 800, 400, 50, black},       {800, 800, 0, 100, red},
        {800, 800, 799, 699, yellow},   {800, 800, 400, 750, black},
        // 1.8 times: the picture spans x 240..1679 and the whole height.
        {1920, 1080, 239, 540, black},  {1920, 1080, 244, 4, red},        {1920, 1080, 960, 540, blue},
        {1920, 1080, 1675, 1075, yellow}, {1920, 1080, 1680, 540, black},
        // 4/3 times: x 106..1172, the whole height.
        {1280, 800, 105, 400, black},   {1280, 800, 111, 5, red},         {1280, 800, 640, 400, blue},
        {1280, 800, 1168, 795, yellow}, {1280, 800, 1173, 400, black},
    };
    for (const Case& c : cases) {
        SDL_SetWindowSize(window, c.w, c.h);
        // Lets the resize be handled before the frame is drawn and presented.
        kit::PumpMessages();
        kit::DrawRect(0, 0, 800, 600, blue, true);
        kit::DrawRect(0, 0, 10, 10, red, true);
        kit::DrawRect(790, 590, 800, 600, yellow, true);
        kit::PresentFrame();
        // Fetched anew for each case, because resizing the window invalidates the surface obtained
        // before.
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_NE(shown, nullptr);
        if (shown->w != c.w || shown->h != c.h) GTEST_SKIP() << "the video driver keeps its own window size";
        ASSERT_EQ(shown->format->BytesPerPixel, 4);
        Uint32 pixel = static_cast<const Uint32*>(shown->pixels)[c.y * shown->pitch / 4 + c.x];
        Uint8 r = 0, g = 0, b = 0;
        // Splits the pixel by the window's own format, so the comparison does not depend on its
        // channel order.
        SDL_GetRGB(pixel, shown->format, &r, &g, &b);
        EXPECT_EQ(kit::MakeColour(r, g, b), c.shown) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
}

INSTANTIATE_TEST_SUITE_P(BothPaths, PresentPathKit,
                         ::testing::Values(kit::WindowOptions::PresentTexture, kit::WindowOptions::PresentSurface),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Becomes the end of the test name, so it must differ for each
                             // parameter and hold only letters, digits or underscores.
                             return info.param == kit::WindowOptions::PresentSurface ? "Surface" : "Texture";
                         });

// Where the window's renderer would draw with the CPU (here SDL's software
// renderer), the automatic choice shows frames through the window surface.
TEST_F(WindowKit, TheAutomaticChoiceTakesTheSurfaceWhereTheRendererIsSoftware) {
    // The fixture has already started the platform, so it is ended and started again to make the
    // choice under the new hint.
    kit::EndPlatform();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    kit::SetWindowOptions(kit::WindowOptions{});
    const int started = kit::InitPlatform();
    // Reset before the assertion, so that a failed start does not leave the hint set for later
    // tests.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_EQ(started, 0);
    EXPECT_TRUE(kit::detail::State().surfacePresent);
    EXPECT_EQ(kit::detail::State().windowRenderer, nullptr);
}

TEST(KitKeyboard, TheGameKeysHaveTheirScanCodes) {
    struct Case {
        SDL_Scancode sdl;
        int game;
    };
    // The digits run from 1 to 0 as codes 2 to 11. Keypad Enter is the Return code with the high
    // bit added, 0x1C + 0x80 = 0x9C, and a key without a code gives 0.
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
