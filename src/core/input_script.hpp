// Scripted input for the simulator: which keys and pad bits are down in each frame.
//
// One event per line: FRAME NAME [LENGTH]
//   FRAME   frame number, 0 being the first frame the program runs;
//   NAME    Left Right Up Down Z C LShift Escape (keyboard),
//           Pad1..Pad12, PadLeft PadRight PadUp PadDown (pad 1);
//   LENGTH  frames the key stays down, from FRAME on (default 1).
// Blank lines are allowed; '#' starts a comment that runs to the end of the line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptEvent {
    int frame;
    int length;
    bool onPad;  // true: code is a pad bit; false: a keyboard scan code
    int code;
};

struct InputScript {
    std::vector<ScriptEvent> events;
};

// Fills script from text. On a malformed line returns false and error names the line.
bool ParseInputScript(const std::string& text, InputScript& script, std::string& error);

// The keyboard table (1 = down) and the pad mask the script holds in frame.
void ScriptedInputAt(const InputScript& script, int frame, std::uint8_t keys[256], int& padMask);
