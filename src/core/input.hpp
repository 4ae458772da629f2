// Hold counters of the keyboard and the pad, and the logical actions.
#pragma once

#include <array>
#include <cstdint>

// Logical actions, numbered as in the configuration file.
enum PadAction : int {
    ActionDown = 0, ActionLeft = 1, ActionRight = 2, ActionUp = 3, ActionAttack = 4,
    ActionJump = 5, ActionAnchor = 6, ActionStart = 7, ActionBomb = 8,
};
constexpr int kPadActionCount = 9;

// Frames each key / pad bit has been held (0 up, 1 first frame of a press).
extern std::array<int32_t, 256> KeyHold;
extern std::array<int32_t, 16> PadHold;
// The pad bit each action reads.
extern std::array<int32_t, kPadActionCount> PadButtonConfig;

// Frames each pad bit has been held on the pad alone, before the keys are merged in.
extern std::array<int32_t, 16> PadOnlyHold;

void UpdateKeyHold();
void UpdatePadHold();
// Hold count of pad bit index 0..15; -1 (and a debug-log message) otherwise.
int32_t CheckStatePad(uint32_t index);
// CheckStatePad(PadButtonConfig[action]).
int32_t ActionHold(PadAction action);
// The action is held (hold count above 0) / pressed in this frame (exactly 1).
// An action set to a pad bit outside 0..15 is neither (CheckStatePad's -1).
bool ActionHeld(PadAction action);
bool ActionPressed(PadAction action);
// Hold count of a pad bit held by buttons alone: the pad's buttons (bits
// 4..15) and the keys Z, C, Left Shift and Escape on the bits of their actions.
// The arrow keys and the pad's directions never count, whatever bits they drive
// (the Up arrow also drives the jump action's bit).
int32_t ButtonHold(int32_t bit);
// The hold count of that bit from the button keys alone.
int32_t ButtonKeyHold(int32_t bit);
// The pad bit of each action before the configuration file is read:
// down 0, left 1, right 2, up 3, attack 4 (button 1), jump 6 (button 3),
// anchor 5 (button 2), start 10 (button 7), bomb 7 (button 4).
void SetDefaultPadButtons();
// Clears the hold counters and the button configuration.
void ResetInputState();
