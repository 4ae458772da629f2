#include "core/input.hpp"

#include <algorithm>
#include <limits>

#include "platform/kit.hpp"

std::array<int32_t, 256> KeyHold{};
std::array<int32_t, 16> PadHold{};
std::array<int32_t, 16> PadOnlyHold{};
std::array<int32_t, kPadActionCount> PadButtonConfig{};

namespace {
// The keyboard keys are fixed: each one drives the pad bit its action is set to.
// Up drives both the up and the jump action.
struct FixedKey {
    PadAction action;
    int key;
};
constexpr std::array<FixedKey, 9> kFixedKeys{{
    {ActionLeft, kit::kKeyLeft},
    {ActionUp, kit::kKeyUp},
    {ActionRight, kit::kKeyRight},
    {ActionDown, kit::kKeyDown},
    {ActionAttack, kit::kKeyZ},
    {ActionJump, kit::kKeyUp},
    {ActionBomb, kit::kKeyLShift},
    {ActionStart, kit::kKeyEscape},
    {ActionAnchor, kit::kKeyC},
}};

// A counter grows while its key is down; it stops at the largest int32 instead of wrapping.
int32_t NextHold(int32_t hold, bool down) {
    if (!down) {
        return 0;
    }
    return hold == std::numeric_limits<int32_t>::max() ? hold : hold + 1;
}

constexpr int32_t kFirstButtonBit = 4;

bool IsArrowKey(int key) {
    return key == kit::kKeyLeft || key == kit::kKeyUp || key == kit::kKeyRight || key == kit::kKeyDown;
}

bool IsPadBit(int32_t index) { return index >= 0 && index < static_cast<int32_t>(PadHold.size()); }
}  // namespace

void UpdateKeyHold() {
    std::array<std::uint8_t, 256> keys{};
    kit::ReadKeyboard(keys.data());
    for (size_t k = 0; k < KeyHold.size(); ++k) {
        KeyHold[k] = NextHold(KeyHold[k], keys[k] == 1);
    }
}

void UpdatePadHold() {
    const int mask = kit::ReadPad(1);
    for (size_t bit = 0; bit < PadHold.size(); ++bit) {
        PadOnlyHold[bit] = NextHold(PadOnlyHold[bit], (mask >> bit) & 1);
        PadHold[bit] = NextHold(PadHold[bit], (mask >> bit) & 1);
    }
    // A pad button and its key held together count as the longer of the two holds.
    // A hand-edited configuration may name a bit outside the pad: that action gets no key.
    for (const FixedKey& fixed : kFixedKeys) {
        const int32_t bit = PadButtonConfig[fixed.action];
        if (IsPadBit(bit) && KeyHold[fixed.key] > PadHold[bit]) {
            PadHold[bit] = KeyHold[fixed.key];
        }
    }
}

int32_t ButtonKeyHold(int32_t bit) {
    int32_t hold = 0;
    for (const FixedKey& fixed : kFixedKeys) {
        if (!IsArrowKey(fixed.key) && PadButtonConfig[fixed.action] == bit) {
            hold = std::max(hold, KeyHold[static_cast<size_t>(fixed.key)]);
        }
    }
    return hold;
}

int32_t ButtonHold(int32_t bit) {
    if (!IsPadBit(bit)) return 0;
    const int32_t pad = bit >= kFirstButtonBit ? PadOnlyHold[static_cast<size_t>(bit)] : 0;
    return std::max(pad, ButtonKeyHold(bit));
}

int32_t CheckStatePad(uint32_t index) {
    if (index < PadHold.size()) {
        return PadHold[index];
    }
    if (kit::Language() == kit::kBaseLanguage) {
        // "CheckStatePadに渡した値が不正です" in Shift-JIS, the kit's text encoding.
        kit::DebugPrint("CheckStatePad\x82\xc9\x93\x6e\x82\xb5\x82\xbd\x92\x6c\x82\xaa\x95\x73\x90\xb3\x82\xc5\x82\xb7\n");
    } else {
        kit::DebugPrint("CheckStatePad was given a value that is not a pad bit\n");
    }
    return -1;
}

int32_t ActionHold(PadAction action) {
    return CheckStatePad(static_cast<uint32_t>(PadButtonConfig[action]));
}

bool ActionHeld(PadAction action) { return ActionHold(action) > 0; }

bool ActionPressed(PadAction action) { return ActionHold(action) == 1; }

void SetDefaultPadButtons() {
    PadButtonConfig = {0, 1, 2, 3, 4, 6, 5, 10, 7};
}

void ResetInputState() {
    KeyHold.fill(0);
    PadHold.fill(0);
    PadOnlyHold.fill(0);
    PadButtonConfig.fill(0);
}
