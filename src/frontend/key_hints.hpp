// The line of key hints at the foot of the title, the options, the stage
// select and the pause menu: which key does what on that screen. It names the
// keyboard's keys, or the pad's buttons once the pad is the device in use.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "frontend/hint_text.hpp"

// The key of one hint; HintNoKey gives a hint of its word alone.
enum HintKey : int { HintNoKey, HintUpDown, HintLeftRight, HintAttack, HintStart };

struct KeyHint {
    HintKey key;
    HintWord word;  // what the key does
};

// Hints of a plain menu: up and down choose, attack confirms.
inline constexpr KeyHint kMenuHints[] = {{HintUpDown, &HintTexts::move}, {HintAttack, &HintTexts::decide}};

// True once a pad bit went down, false again once a keyboard key did (and
// whenever no pad is plugged in). A display state only: it decides no game
// event, so the state hash leaves it out.
extern bool HintsNamePad;

// Looks at this frame's keyboard and pad to see which one is in use.
void NoteHintDevice();
// The name of a hint's key on the device in use: the fixed keyboard key, or
// the pad button the action is set to ("ボタン04", as the options screen numbers it).
std::string HintKeyName(HintKey key);
// The hints side by side, centred on centreX, with their top at y, in the
// current tint; notes the device first.
void DrawKeyHints(std::span<const KeyHint> hints, int centreX, int y);

void ResetKeyHintState();
