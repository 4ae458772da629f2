// The settings: the pad bit of each action and the two volume levels, kept
// in "dat/config/config.cfg".
#pragma once

#include <cstdint>
#include <string>

// The buttons the options screen edits; copied into PadButtonConfig only
// when the screen is confirmed.
struct PendingButtonSet {
    int32_t attack;
    int32_t jump;
    int32_t anchor;
    int32_t start;
    int32_t bomb;
};
extern PendingButtonSet PendingButtons;

// The default pad buttons into PadButtonConfig and PendingButtons (boot,
// before the file is read).
void SetDefaultSettings();
// Reads the file over the settings. A missing file prints "readError" and
// keeps them; a pad bit outside 0..15 or a level outside 0..4 is logged and
// keeps the value it would replace.
void ReadConfig();
// Writes PadButtonConfig and both levels: a header line, then eleven numbers.
void WriteConfig();
// The text WriteConfig writes (Shift-JIS header, CR LF line ends).
std::string ConfigFileText();

void ResetSettingsFileState();
