/*
 * Lays out and draws a centred row of hints, each a key name followed by what the key does. The
 * device in use is noted first, since it decides whether attack and start appear as keyboard keys
 * or as pad buttons, and so how wide the row is. Texts are looked up at each draw, so a language
 * switch shows in the next row drawn.
 */
#include "frontend/key_hints.hpp"

#include <cstdio>

#include "core/fonts.hpp"
#include "core/input.hpp"
#include "frontend/hint_text.hpp"
#include "frontend/outlined_text.hpp"
#include "platform/kit.hpp"

bool HintsNamePad = false;

namespace {
constexpr int kKeyWordGap = 6;  // between a key and its word
constexpr int kHintGap = 26;    // between two hints

kit::Colour KeyColour() { return kit::MakeColour(255, 232, 140); }

std::string PadButtonName(PadAction action) {
    char name[32];
    std::snprintf(name, sizeof name, CurrentHintTexts().padButtonFormat, static_cast<int>(PadButtonConfig[action]));
    return name;
}

bool AnyKeyDown() {
    for (int32_t hold : KeyHold) {
        if (hold > 0) return true;
    }
    return false;
}

// The hint holds a pointer to a member, not a text, so one constant hint table serves both
// languages.
const char* HintWordText(const KeyHint& hint) { return CurrentHintTexts().*hint.word; }

int HintWidth(const std::string& key, const KeyHint& hint) {
    const int wordWidth = kit::MeasureTextF(HintWordText(hint), FontSmall);
    return key.empty() ? wordWidth : kit::MeasureTextF(key.c_str(), FontSmall) + kKeyWordGap + wordWidth;
}
}  // namespace

// The pad is tested before the keyboard, so it wins when both are held; with nothing held the last
// device stands.
void NoteHintDevice() {
    if (kit::GetPadCount() <= 0) {
        HintsNamePad = false;
    } else if (kit::ReadPad(1) != 0) {
        HintsNamePad = true;
    } else if (AnyKeyDown()) {
        HintsNamePad = false;
    }
}

std::string HintKeyName(HintKey key) {
    switch (key) {
    case HintUpDown:
        return CurrentHintTexts().keyUpDown;
    case HintLeftRight:
        return CurrentHintTexts().keyLeftRight;
    case HintAttack:
        return HintsNamePad ? PadButtonName(ActionAttack) : CurrentHintTexts().keyAttack;
    case HintStart:
        return HintsNamePad ? PadButtonName(ActionStart) : CurrentHintTexts().keyStart;
    default:
        return "";
    }
}

void DrawKeyHints(std::span<const KeyHint> hints, int centreX, int y) {
    NoteHintDevice();
    int total = 0;
    for (const KeyHint& hint : hints) total += HintWidth(HintKeyName(hint.key), hint) + kHintGap;
    // Each width was added with a gap after it, so one gap too many comes off: widths 100 and 60
    // give 212 - 26 = 186, and the row starts 93 left of the centre.
    int x = centreX - (total - kHintGap) / 2;
    const kit::Colour outline = MenuOutlineColour();
    for (const KeyHint& hint : hints) {
        const std::string key = HintKeyName(hint.key);
        if (!key.empty()) {
            DrawOutlinedText(x, y, KeyColour(), outline, FontSmall, key.c_str());
            x += kit::MeasureTextF(key.c_str(), FontSmall) + kKeyWordGap;
        }
        DrawOutlinedText(x, y, ColourWhite, outline, FontSmall, HintWordText(hint));
        x += kit::MeasureTextF(HintWordText(hint), FontSmall) + kHintGap;
    }
}

void ResetKeyHintState() { HintsNamePad = false; }
