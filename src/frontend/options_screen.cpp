#include "frontend/options_screen.hpp"

#include <cstdio>

#include "audio/music.hpp"
#include "audio/sound_effects.hpp"
#include "audio/volume.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "frontend/key_hints.hpp"
#include "frontend/menu_input.hpp"
#include "frontend/settings_file.hpp"
#include "frontend/title_menu.hpp"

int32_t OptionCursor = 0;
OptionImageSet OptionImages{};

namespace {
constexpr int kCursorSound = 5;
constexpr int kDecideSound = 6;
constexpr int kRefusedSound = 12;  // the dull knock of a blow that does nothing
constexpr std::array<int, kOptionRows> kRowY{100, 160, 320, 390, 460, 530};
constexpr int kLabelX = 70;
constexpr int32_t kFirstButtonBit = 4;
constexpr int32_t kLastPadBit = 15;
constexpr int32_t kHighestLevel = 4;
// The key hints: in the lower panel, right of the back row (the screen's foot
// has no room under the panel).
constexpr int kHintCentreX = 560;
constexpr int kHintY = 540;

// The hints of each row: a button row needs a pad, a level row takes left and
// right, the last two rows save or leave.
constexpr KeyHint kButtonRowHints[] = {{HintUpDown, &HintTexts::move}, {HintNoKey, &HintTexts::assign}};
constexpr KeyHint kNoPadHints[] = {{HintUpDown, &HintTexts::move}, {HintNoKey, &HintTexts::noPad}};
constexpr KeyHint kLevelRowHints[] = {{HintUpDown, &HintTexts::move}, {HintLeftRight, &HintTexts::changeLevel},
                                      {HintAttack, &HintTexts::hearLevel}};
constexpr KeyHint kConfirmRowHints[] = {{HintUpDown, &HintTexts::move}, {HintAttack, &HintTexts::save}};
constexpr KeyHint kBackRowHints[] = {{HintUpDown, &HintTexts::move}, {HintAttack, &HintTexts::backWithoutSaving}};

void DrawOptionHints() {
    switch (OptionCursor) {
    case OptionAttackButton:
    case OptionJumpButton:
        if (kit::GetPadCount() > 0) {
            DrawKeyHints(kButtonRowHints, kHintCentreX, kHintY);
        } else {
            DrawKeyHints(kNoPadHints, kHintCentreX, kHintY);
        }
        break;
    case OptionMusicLevel:
    case OptionEffectLevel:
        DrawKeyHints(kLevelRowHints, kHintCentreX, kHintY);
        break;
    case OptionConfirm:
        DrawKeyHints(kConfirmRowHints, kHintCentreX, kHintY);
        break;
    default:
        DrawKeyHints(kBackRowHints, kHintCentreX, kHintY);
        break;
    }
}

int RowY(int32_t row) { return kRowY[static_cast<size_t>(row >= 0 && row < kOptionRows ? row : 0)]; }

kit::ImageHandle Digit(int32_t value) { return OptionImages.digits[static_cast<size_t>(value)]; }

void DrawLevelRow(int32_t level, int y) {
    for (int k = 0; k < 5; ++k) {
        const int x = 240 + 80 * k;
        if (k == level) {
            kit::DrawImage(x - 10, y - 15, OptionImages.largeDigits[static_cast<size_t>(k)], true);
        } else {
            kit::DrawImage(x, y, OptionImages.digits[static_cast<size_t>(k + 1)], true);
        }
    }
}

// A pad bit as two digits; the pending bits are 0..15 (the file reader keeps them so).
void DrawButtonRow(int32_t bit, int y) {
    const int32_t shown = bit >= 0 && bit <= 99 ? bit : 0;
    kit::DrawImage(240, y - 15, Digit(shown / 10), true);
    kit::DrawImage(285, y - 15, Digit(shown % 10), true);
}

void DrawOptions() {
    for (kit::ImageHandle label : OptionImages.labels) {
        int width = 0, height = 0;
        kit::GetImageSize(label, &width, &height);
    }
    kit::SetDrawTint(Brightness, Brightness, Brightness);
    kit::DrawImage(0, 0, OptionImages.background, false);
    kit::DrawImage(0, RowY(OptionCursor) - 15, TitleImages.bar, true);
    for (int32_t row = 0; row < kOptionRows; ++row) {
        kit::DrawImage(kLabelX, RowY(row), OptionImages.labels[static_cast<size_t>(row)], true);
    }
    DrawLevelRow(MusicVolume, RowY(OptionMusicLevel));
    DrawLevelRow(SoundVolume, RowY(OptionEffectLevel));
    DrawButtonRow(PendingButtons.attack, RowY(OptionAttackButton));
    DrawButtonRow(PendingButtons.jump, RowY(OptionJumpButton));
    DrawOptionHints();
}

// Whether the keyboard keeps a key that confirms: a button key drives the
// pending attack bit or the configured jump bit.
bool KeyboardCanConfirm() {
    for (int32_t bit : {PendingButtons.attack, PadButtonConfig[ActionJump]}) {
        for (PadAction action : {ActionAttack, ActionAnchor, ActionStart, ActionBomb}) {
            if (PadButtonConfig[action] == bit) return true;
        }
    }
    return false;
}

// Any held button (pad bits 4..15) becomes the edited action's button; when it
// is the other action's button, the two swap. The highest held bit wins. The
// arrows and the pad's directions never count. An assignment made by a key
// that would leave the keyboard without a key to confirm is refused with a
// buzz, on the press.
void AssignHeldButton(int32_t& edited, int32_t& other) {
    if (kit::GetPadCount() <= 0) return;
    int32_t newEdited = edited, newOther = other;
    bool byKey = false, pressed = false;
    for (int32_t bit = kFirstButtonBit; bit <= kLastPadBit; ++bit) {
        if (ButtonHold(bit) <= 0) continue;
        if (newOther == bit) newOther = newEdited;
        newEdited = bit;
        byKey = ButtonKeyHold(bit) > 0 && PadOnlyHold[static_cast<size_t>(bit)] <= 0;
        pressed = ButtonHold(bit) == 1;
    }
    const int32_t savedEdited = edited, savedOther = other;
    edited = newEdited;
    other = newOther;
    if (byKey && !KeyboardCanConfirm()) {
        edited = savedEdited;
        other = savedOther;
        if (pressed) RequestSound(kRefusedSound);
    }
}

// Right raises, left lowers; attack makes the level heard.
void StepLevel(int32_t& level, void (*apply)()) {
    if (ActionPressed(ActionRight) && level < kHighestLevel) {
        ++level;
    } else if (ActionPressed(ActionLeft) && level > 0) {
        --level;
    }
    if (ButtonHold(PadButtonConfig[ActionAttack]) == 1) {
        apply();
        RequestSound(kDecideSound);
    }
}

void ConfirmSettings() {
    if (ButtonHold(PendingButtons.attack) != 1 && ButtonHold(PadButtonConfig[ActionJump]) != 1) return;
    PadButtonConfig[ActionAttack] = PendingButtons.attack;
    PadButtonConfig[ActionJump] = PendingButtons.jump;
    PadButtonConfig[ActionAnchor] = PendingButtons.anchor;
    PadButtonConfig[ActionBomb] = PendingButtons.bomb;
    PadButtonConfig[ActionStart] = PendingButtons.start;
    WriteConfig();
    RequestSound(kDecideSound);
}

void LeaveOnAnyButton() {
    for (int32_t bit = kFirstButtonBit; bit <= kLastPadBit; ++bit) {
        if (ButtonHold(bit) == 1) {
            SceneId = SceneTitle;
            RequestSound(kDecideSound);
            return;
        }
    }
}

void RunOptionRow() {
    switch (OptionCursor) {
    case OptionAttackButton:
        AssignHeldButton(PendingButtons.attack, PendingButtons.jump);
        break;
    case OptionJumpButton:
        AssignHeldButton(PendingButtons.jump, PendingButtons.attack);
        break;
    case OptionMusicLevel:
        StepLevel(MusicVolume, ApplyMusicVolume);
        break;
    case OptionEffectLevel:
        StepLevel(SoundVolume, ApplySoundVolume);
        break;
    case OptionConfirm:
        ConfirmSettings();
        break;
    default:
        LeaveOnAnyButton();
        break;
    }
}
}  // namespace

void LoadOptionImages() {
    OptionImages.background = kit::LoadImage("dat/img/option/ob.dat");
    char path[64];
    for (size_t row = 0; row < OptionImages.labels.size(); ++row) {
        std::snprintf(path, sizeof path, "dat/img/option/ot%02zu.dat", row);
        OptionImages.labels[row] = kit::LoadImage(path);
    }
    for (size_t d = 0; d < OptionImages.digits.size(); ++d) {
        std::snprintf(path, sizeof path, "dat/img/option/normal/%zu.dat", d);
        OptionImages.digits[d] = kit::LoadImage(path);
    }
    for (size_t d = 0; d < OptionImages.largeDigits.size(); ++d) {
        std::snprintf(path, sizeof path, "dat/img/option/large/%zu.dat", d + 1);
        OptionImages.largeDigits[d] = kit::LoadImage(path);
    }
}

void RunOptions() {
    DrawOptions();
    if (MoveMenuCursor(OptionCursor, kOptionRows - 1)) RequestSound(kCursorSound);
    RunOptionRow();
}

void ResetOptionsScreenState() {
    OptionCursor = 0;
    OptionImages.background = -1;
    OptionImages.labels.fill(-1);
    OptionImages.digits.fill(-1);
    OptionImages.largeDigits.fill(-1);
}
