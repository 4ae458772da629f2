/*
 * Turns script text into key and pad events, tells which inputs they hold down in a given frame,
 * and writes such a script from live play. One table of names serves both directions, so the
 * parser can read the names the recorder writes. The parser tries a line as a seed or frames line
 * first and as an event second. Looking up a frame keeps no state between calls, while the
 * recorder counts frames itself and therefore needs one RecordFrame call per frame between Open
 * and Close.
 */
#include "core/input_script.hpp"

#include <array>
#include <cstring>
#include <limits>
#include <sstream>

#include "platform/kit.hpp"

namespace {
struct InputName {
    const char* name;
    bool onPad;
    int code;
};
// PadN sits on bit N + 3, so Pad1 is bit 4 and Pad12 bit 15. The recorder uses the position in
// this table as the index into holdStart_.
constexpr std::array<InputName, 24> kInputNames{{
    {"Left", false, kit::kKeyLeft},   {"Right", false, kit::kKeyRight},
    {"Up", false, kit::kKeyUp},       {"Down", false, kit::kKeyDown},
    {"Z", false, kit::kKeyZ},         {"C", false, kit::kKeyC},
    {"LShift", false, kit::kKeyLShift}, {"Escape", false, kit::kKeyEscape},
    {"PadDown", true, 0},  {"PadLeft", true, 1}, {"PadRight", true, 2}, {"PadUp", true, 3},
    {"Pad1", true, 4},   {"Pad2", true, 5},   {"Pad3", true, 6},   {"Pad4", true, 7},
    {"Pad5", true, 8},   {"Pad6", true, 9},   {"Pad7", true, 10},  {"Pad8", true, 11},
    {"Pad9", true, 12},  {"Pad10", true, 13}, {"Pad11", true, 14}, {"Pad12", true, 15},
}};

const InputName* FindInput(const std::string& name) {
    for (const InputName& input : kInputNames) {
        if (name == input.name) return &input;
    }
    return nullptr;
}

// A whole-word non-negative number that fits an int.
bool ParseCount(const std::string& word, long long limit, int& out) {
    // Ten digits are enough for 2147483647 and keep value far inside long long; leading zeros
    // count toward the ten. On failure out is left untouched.
    if (word.empty() || word.size() > 10) return false;
    long long value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > limit) return false;
    out = static_cast<int>(value);
    return true;
}

// "seed N" and "frames N": true when the line is one of them (valid or not).
bool ParseReplayLine(const std::string& line, InputScript& script, std::string& why, bool& handled) {
    std::istringstream words(line);
    std::string keyword, value, extra;
    words >> keyword >> value >> extra;
    // A keyword with a missing or bad number still counts as handled, so the error comes from here
    // and the line is not tried as an event.
    handled = keyword == "seed" || keyword == "frames";
    if (!handled) return true;
    int number = 0;
    bool ok = extra.empty();
    if (keyword == "seed") {
        // The digit and length tests run first, so std::stoull cannot throw: 4294967296 passes
        // them and fails the comparison with the 32-bit maximum.
        ok = ok && !value.empty() && value.size() <= 10 && value.find_first_not_of("0123456789") == std::string::npos &&
             std::stoull(value) <= 4294967295ULL;
        if (ok) {
            script.hasSeed = true;
            script.seed = static_cast<std::uint32_t>(std::stoull(value));
        }
    } else {
        ok = ok && ParseCount(value, std::numeric_limits<int>::max(), number);
        if (ok) script.frames = number;
    }
    if (!ok) why = "expected " + keyword + " and a number";
    return ok;
}

bool ParseEvent(const std::string& line, ScriptEvent& event, std::string& why) {
    std::istringstream words(line);
    std::string frame, name, length, extra;
    words >> frame >> name >> length >> extra;
    constexpr long long kMax = std::numeric_limits<int>::max();
    if (!ParseCount(frame, kMax, event.frame)) {
        why = "expected a frame number";
        return false;
    }
    const InputName* input = FindInput(name);
    if (input == nullptr) {
        why = name.empty() ? "expected a key name" : "unknown key '" + name + "'";
        return false;
    }
    event.onPad = input->onPad;
    event.code = input->code;
    event.length = 1;
    // A missing length keeps the 1 set above, while a written 0 is refused.
    if (!length.empty() && (!ParseCount(length, kMax, event.length) || event.length == 0)) {
        why = "expected a hold length of at least 1";
        return false;
    }
    if (!extra.empty()) {
        why = "unexpected '" + extra + "'";
        return false;
    }
    return true;
}
}  // namespace

bool ParseInputScript(const std::string& text, InputScript& script, std::string& error) {
    script = InputScript{};
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error is the real line of the
    // text.
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        ScriptEvent event{};
        std::string why;
        bool replayLine = false;
        if (!ParseReplayLine(line, script, why, replayLine)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        if (replayLine) continue;
        if (!ParseEvent(line, event, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        script.events.push_back(event);
    }
    return true;
}

void ScriptedInputAt(const InputScript& script, int frame, std::uint8_t keys[256], int& padMask) {
    std::memset(keys, 0, 256);
    padMask = 0;
    // An event at frame 5 with length 3 is down in frames 5, 6 and 7; overlapping events simply
    // set the same entry again.
    for (const ScriptEvent& event : script.events) {
        // Compared as differences so that frame + length cannot overflow.
        if (frame < event.frame || frame - event.frame >= event.length) continue;
        if (event.onPad) {
            padMask |= 1 << event.code;
        } else {
            keys[event.code] = 1;
        }
    }
}

bool InputRecorder::Open(const std::string& path, std::uint32_t seed) {
    // Finishes a recording still running, before frame_ and holdStart_ are reset.
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) return false;
    frame_ = 0;
    holdStart_.assign(kInputNames.size(), -1);
    std::fprintf(file_, "# frostline recorded play: replay with frostline-sim --script FILE\nseed %u\n", seed);
    std::fflush(file_);
    return true;
}

void InputRecorder::EndHold(size_t input, int lastFrame) {
    const int start = holdStart_[input];
    // Both ends count: a hold from frame 10 to 12 has length 3.
    std::fprintf(file_, "%d %s %d\n", start, kInputNames[input].name, lastFrame - start + 1);
    std::fflush(file_);
    holdStart_[input] = -1;
}

void InputRecorder::RecordFrame(const std::uint8_t keys[256], int padMask) {
    if (file_ == nullptr) return;
    for (size_t i = 0; i < kInputNames.size(); ++i) {
        const InputName& input = kInputNames[i];
        const bool down = input.onPad ? (padMask >> input.code & 1) != 0 : keys[input.code] == 1;
        if (down && holdStart_[i] < 0) holdStart_[i] = frame_;
        if (!down && holdStart_[i] >= 0) EndHold(i, frame_ - 1);
    }
    ++frame_;
}

void InputRecorder::Close() {
    if (file_ == nullptr) return;
    // frame_ is one past the last recorded frame here, so running holds end at frame_ - 1.
    for (size_t i = 0; i < kInputNames.size(); ++i)
        if (holdStart_[i] >= 0) EndHold(i, frame_ - 1);
    std::fprintf(file_, "frames %d\n", frame_);
    std::fclose(file_);
    // A second Close, such as the destructor's, then returns at once.
    file_ = nullptr;
}
