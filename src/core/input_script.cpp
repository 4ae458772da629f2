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
    script.events.clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        ScriptEvent event{};
        std::string why;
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
