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

void UpdateKeyHold();
void UpdatePadHold();
// Hold count of pad bit index 0..15; -1 (and a debug-log message) otherwise.
int32_t CheckStatePad(uint32_t index);
// CheckStatePad(PadButtonConfig[action]).
int32_t ActionHold(PadAction action);
