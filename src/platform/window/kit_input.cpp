// Keyboard and game pads. The keyboard is reported in the game's scan-code
// numbering (the classic PC set-1 codes, extended keys at 0x80 + code); pads
// are any joystick, opened and closed as they are plugged in.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/kit_state.hpp"
#include "platform/window/kit_window.hpp"

namespace kit {
namespace detail {
namespace {

// Gathers the keyboard and the pads into the key array and bit masks that callers poll. Keys pass
// through a table from SDL scan codes to game codes. Pads live in one ordered list, which
// OpenControllers fills and HandleControllerEvent updates as devices come and go; ReadPad turns
// the device at a position into a mask with one layout for both kinds of device. While the kit is
// headless or not initialised, ReadKeyboard and ReadPad give the state stored by SetScriptedInput
// instead.
struct KeyPair {
    SDL_Scancode sdl;
    std::uint8_t game;
};

// SDL scan codes name physical positions, so a key's place gives the same game code under any
// keyboard layout. A game code must not be 0, which GameScanCode returns for an unlisted key, and
// must stay below 256 to index the key array.
constexpr KeyPair kKeyPairs[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17}, {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D}, {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25}, {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58}, {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_APPLICATION, 0xDD},
};

// Pad buttons in the order of the pad mask's buttons 1..12 (bits 4..15);
// buttons 11 and 12 are the left and right triggers pressed past half way.
constexpr SDL_GameControllerButton kPadButtons[10] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};
// Roughly half of an axis's range of 32767. The comparisons are strict, so a stick at exactly
// 16000 still counts as centred.
constexpr int kStickDeadZone = 16000;
constexpr int kTriggerThreshold = 16384;
// Twelve buttons fill bits 4 to 15; a thirteenth would land on bit 16, outside the mask's layout.
constexpr int kRawButtons = 12;

// One plugged-in device, known by its instance id (stable while plugged in,
// unlike the device index). A game controller is read through SDL's mapping;
// any other joystick by its raw axes 0 and 1, hat 0 and buttons 1..12.
struct Pad {
    SDL_JoystickID id = -1;
    // A pad in the list has exactly one of these two set, and ReadPad tells the kind of device by
    // it.
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
};

// In the order they were plugged in: pad 1 is the first still present.
std::vector<Pad>& Pads() {
    // The list's records own the open SDL handles; a copied Pad shares them and must not be closed
    // as well.
    static std::vector<Pad> pads;
    return pads;
}

void OpenPad(int deviceIndex) {
    // A device index can change as devices come and go, so the lasting id is fetched first. A
    // negative id means the index names no device.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    auto& pads = Pads();
    if (id < 0 || std::any_of(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; })) return;
    Pad pad;
    pad.id = id;
    if (SDL_IsGameController(deviceIndex)) pad.controller = SDL_GameControllerOpen(deviceIndex);
    // Also reached when SDL knows the device as a game controller but fails to open it as one.
    if (!pad.controller) pad.joystick = SDL_JoystickOpen(deviceIndex);
    // A device that opens neither way is left out, so it takes up no pad number.
    if (pad.controller || pad.joystick) pads.push_back(pad);
}

void ClosePad(const Pad& pad) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (pad.joystick) SDL_JoystickClose(pad.joystick);
}

// Bits 0 to 3 are down, left, right and up. Button A with the stick at x = 20000 gives 1 << 4 | 1
// << 2, which is 20. Directional pad and stick are merged, so opposite directions can be set
// together.
int ControllerMask(SDL_GameController* c) {
    auto button = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    int mask = 0;
    // SDL's vertical axis grows downward, so a positive y means down.
    if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickDeadZone) mask |= 1 << 0;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickDeadZone) mask |= 1 << 1;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickDeadZone) mask |= 1 << 2;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kStickDeadZone) mask |= 1 << 3;
    // Index 0 sets bit 4 and index 9 sets bit 13, which leaves 14 and 15 for the triggers.
    for (int i = 0; i < 10; ++i)
        if (button(kPadButtons[i])) mask |= 1 << (4 + i);
    if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerThreshold) mask |= 1 << 14;
    if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold) mask |= 1 << 15;
    return mask;
}

// Builds the same layout as ControllerMask, with raw button numbers in place of named ones.
int JoystickMask(SDL_Joystick* j) {
    // Asking for the counts first lets a device without these axes or a hat read as centred.
    int x = SDL_JoystickNumAxes(j) > 0 ? SDL_JoystickGetAxis(j, 0) : 0;
    int y = SDL_JoystickNumAxes(j) > 1 ? SDL_JoystickGetAxis(j, 1) : 0;
    Uint8 hat = SDL_JoystickNumHats(j) > 0 ? SDL_JoystickGetHat(j, 0) : SDL_HAT_CENTERED;
    int mask = 0;
    // A diagonal hat position carries two direction bits, so right and down together set bits 2
    // and 0.
    if ((hat & SDL_HAT_DOWN) || y > kStickDeadZone) mask |= 1 << 0;
    if ((hat & SDL_HAT_LEFT) || x < -kStickDeadZone) mask |= 1 << 1;
    if ((hat & SDL_HAT_RIGHT) || x > kStickDeadZone) mask |= 1 << 2;
    if ((hat & SDL_HAT_UP) || y < -kStickDeadZone) mask |= 1 << 3;
    int buttons = std::min(SDL_JoystickNumButtons(j), kRawButtons);
    for (int i = 0; i < buttons; ++i)
        if (SDL_JoystickGetButton(j, i)) mask |= 1 << (4 + i);
    return mask;
}

}  // namespace

// Right Alt gives 0xB8, for example; a key missing from the table gives 0.
int GameScanCode(SDL_Scancode code) {
    for (const auto& pair : kKeyPairs)
        if (pair.sdl == code) return pair.game;
    return 0;
}

// Calling it again adds nothing for devices already in the list, since OpenPad skips known ids.
void OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

// Devices present at start are announced again as added: the instance id
// keeps each one opened once.
bool HandleControllerEvent(const SDL_Event& event) {
    if (event.type == SDL_JOYDEVICEADDED) {
        // Here `which` is a device index, while in the removal event below it is an instance id.
        OpenPad(event.jdevice.which);
    } else if (event.type == SDL_JOYDEVICEREMOVED) {
        auto& pads = Pads();
        auto it = std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == event.jdevice.which; });
        if (it != pads.end()) {
            // Worked out before erase makes the iterator invalid. True tells the caller that pad 1
            // has gone and the next pad, if there is one, takes its number; losing pad 2 returns
            // false.
            const bool padInUse = it == pads.begin();
            ClosePad(*it);
            pads.erase(it);
            return padInUse;
        }
    }
    return false;
}

// Must run while SDL's joystick subsystem is still up. Emptying the list keeps later reads away
// from closed handles and makes a second call do nothing.
void CloseControllers() {
    for (const Pad& pad : Pads()) ClosePad(pad);
    Pads().clear();
}

}  // namespace detail

using detail::State;

// Writes all 256 bytes, so the caller's array must be that large; for real keys, 1 means held and
// 0 released.
void ReadKeyboard(std::uint8_t keys[256]) {
    if (IsHeadless() || !State().initialised) {
        // The scripted bytes are copied as they are, and the Alt+Enter rule at the end is not
        // applied to them.
        std::memcpy(keys, State().scriptedKeys, 256);
        return;
    }
    std::memset(keys, 0, 256);
    int count = 0;
    // The array belongs to SDL and changes when events are pumped, so this sees the keys as of the
    // last pump.
    const Uint8* sdlKeys = SDL_GetKeyboardState(&count);
    for (int code = 0; code < count; ++code)
        if (sdlKeys[code]) {
            int game = detail::GameScanCode(static_cast<SDL_Scancode>(code));
            // Without this check, unlisted keys would all mark keys[0].
            if (game != 0) keys[game] = 1;
        }
    // Alt+Enter switches the window and full screen; the game never sees that Enter.
    if (keys[0x38] || keys[0xB8]) keys[0x1C] = keys[0x9C] = 0;
}

// Pad numbers start at 1. A result of 0 means either nothing pressed or no such pad.
int ReadPad(int pad) {
    if (IsHeadless() || !State().initialised) return pad == 1 ? State().scriptedPad : 0;
    const auto& pads = detail::Pads();
    if (pad < 1 || pad > static_cast<int>(pads.size())) return 0;
    // Pad 1 is index 0. Numbers follow the list, so they move down when an earlier pad is
    // unplugged.
    const detail::Pad& device = pads[static_cast<size_t>(pad - 1)];
    return device.controller ? detail::ControllerMask(device.controller) : detail::JoystickMask(device.joystick);
}

int GetPadCount() {
    if (IsHeadless()) return 1;  // the scripted pad
    return static_cast<int>(detail::Pads().size());
}

// The values are copied and stay in force until the next call. ReadPad(1) returns padMask
// unchanged, so it has to use the layout built by ControllerMask.
void SetScriptedInput(const std::uint8_t keys[256], int padMask) {
    std::memcpy(State().scriptedKeys, keys, 256);
    State().scriptedPad = padMask;
}

}  // namespace kit
