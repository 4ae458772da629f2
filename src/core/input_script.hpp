// Scripted input for the simulator: which keys and pad bits are down in each frame.
//
// One event per line: FRAME NAME [LENGTH]
//   FRAME   frame number, 0 being the first frame the program runs;
//   NAME    Left Right Up Down Z C LShift Escape (keyboard),
//           Pad1..Pad12, PadLeft PadRight PadUp PadDown (pad 1);
//   LENGTH  frames the key stays down, from FRAME on (default 1).
// Blank lines are allowed; '#' starts a comment that runs to the end of the line.
// Two more lines make a script a replay of a recorded play:
//   seed N     the random seed the play ran with (0..4294967295);
//   frames N   the number of frames it lasted.
#pragma once

#include <cstdint>
#include <cstdio>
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
    bool hasSeed = false;
    std::uint32_t seed = 0;
    long long frames = -1;  // -1: no length given
};

// Fills script from text. On a malformed line returns false and error names the line.
bool ParseInputScript(const std::string& text, InputScript& script, std::string& error);

// The keyboard table (1 = down) and the pad mask the script holds in frame.
void ScriptedInputAt(const InputScript& script, int frame, std::uint8_t keys[256], int& padMask);

// Writes the input the game read in each frame as a script that replays the
// play: every hold of a key or pad bit becomes one event, written as soon as
// it ends, so a play that stops abruptly keeps all but its last holds.
class InputRecorder {
public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    ~InputRecorder() { Close(); }

    // Starts a recording of a play seeded with seed; false when the file cannot be written.
    bool Open(const std::string& path, std::uint32_t seed);
    // The keyboard table and pad mask of the next frame.
    void RecordFrame(const std::uint8_t keys[256], int padMask);
    // Ends the holds still running and writes the length of the play.
    void Close();

private:
    void EndHold(size_t input, int lastFrame);

    std::FILE* file_ = nullptr;
    int frame_ = 0;
    std::vector<int> holdStart_;  // per named input: first frame of its hold, -1 when up
};
