// The texts the front end draws besides the game's own menu texts
// (menu_text.hpp): the key hints at the foot of the menus and the message for a
// locked stage. Shift-JIS bytes (the kit's text encoding); each one's text is in
// the comment beside it.
// The English table stands beside the Japanese one in HintTexts.
#pragma once

#include <array>

#include "frontend/language.hpp"

// Key names of the hint line.
// "↑↓" (the up and down keys (and the pad's directions))
inline constexpr const char* kHintKeyUpDown = "\x81\xaa\x81\xab";
// "←→" (the left and right keys)
inline constexpr const char* kHintKeyLeftRight = "\x81\xa9\x81\xa8";
// "Z" (the attack key)
inline constexpr const char* kHintKeyAttack = "Z";
// "Esc" (the pause key)
inline constexpr const char* kHintKeyStart = "Esc";
// "ボタン%02d" (a pad button, numbered as the options screen shows it)
inline constexpr const char* kHintPadButtonFormat = "\x83\x7b\x83\x5e\x83\x93%02d";

// What the keys do.
// "えらぶ" (choose (move the cursor))
inline constexpr const char* kHintMove = "\x82\xa6\x82\xe7\x82\xd4";
// "けってい" (confirm)
inline constexpr const char* kHintDecide = "\x82\xaf\x82\xc1\x82\xc4\x82\xa2";
// "ゲームにもどる" (back to the game)
inline constexpr const char* kHintResume = "\x83\x51\x81\x5b\x83\x80\x82\xc9\x82\xe0\x82\xc7\x82\xe9";
// "かえる" (change the level)
inline constexpr const char* kHintChangeLevel = "\x82\xa9\x82\xa6\x82\xe9";
// "きいてみる" (hear the level)
inline constexpr const char* kHintHearLevel = "\x82\xab\x82\xa2\x82\xc4\x82\xdd\x82\xe9";
// "ほぞん" (save the settings)
inline constexpr const char* kHintSave = "\x82\xd9\x82\xbc\x82\xf1";
// "ほぞんせずにもどる" (back without saving)
inline constexpr const char* kHintBackWithoutSaving = "\x82\xd9\x82\xbc\x82\xf1\x82\xb9\x82\xb8\x82\xc9\x82\xe0\x82\xc7\x82\xe9";
// "おしたボタンをわりあて" (the button pressed is given to this action)
inline constexpr const char* kHintAssign = "\x82\xa8\x82\xb5\x82\xbd\x83\x7b\x83\x5e\x83\x93\x82\xf0\x82\xed\x82\xe8\x82\xa0\x82\xc4";
// "パッドがつながっていません" (no pad is plugged in)
inline constexpr const char* kHintNoPad = "\x83\x70\x83\x62\x83\x68\x82\xaa\x82\xc2\x82\xc8\x82\xaa\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1";

// The stage select's message for a locked stage, line by line: "このステージは" /
// "まだえらべません" / "ゴールにたどりつくと" / "えらべるようになります" (this stage
// cannot be chosen yet; it can be once its goal is reached).
inline constexpr std::array<const char*, 4> kLockedStageMessage = {
    "\x82\xb1\x82\xcc\x83\x58\x83\x65\x81\x5b\x83\x57\x82\xcd",
    "\x82\xdc\x82\xbe\x82\xa6\x82\xe7\x82\xd7\x82\xdc\x82\xb9\x82\xf1",
    "\x83\x53\x81\x5b\x83\x8b\x82\xc9\x82\xbd\x82\xc7\x82\xe8\x82\xc2\x82\xad\x82\xc6",
    "\x82\xa6\x82\xe7\x82\xd7\x82\xe9\x82\xe6\x82\xa4\x82\xc9\x82\xc8\x82\xe8\x82\xdc\x82\xb7",
};

// The hint texts of one language.
struct HintTexts {
    const char* keyUpDown;
    const char* keyLeftRight;
    const char* keyAttack;
    const char* keyStart;
    const char* padButtonFormat;
    const char* move;
    const char* decide;
    const char* resume;
    const char* changeLevel;
    const char* hearLevel;
    const char* save;
    const char* backWithoutSaving;
    const char* assign;
    const char* noPad;
    std::array<const char*, 4> lockedStage;
};

// What a hint says its key does: a text of the table of the language in use.
using HintWord = const char* HintTexts::*;

inline constexpr HintTexts kJapaneseHintTexts{
    .keyUpDown = kHintKeyUpDown,
    .keyLeftRight = kHintKeyLeftRight,
    .keyAttack = kHintKeyAttack,
    .keyStart = kHintKeyStart,
    .padButtonFormat = kHintPadButtonFormat,
    .move = kHintMove,
    .decide = kHintDecide,
    .resume = kHintResume,
    .changeLevel = kHintChangeLevel,
    .hearLevel = kHintHearLevel,
    .save = kHintSave,
    .backWithoutSaving = kHintBackWithoutSaving,
    .assign = kHintAssign,
    .noPad = kHintNoPad,
    .lockedStage = kLockedStageMessage,
};

// The arrows are symbols, the same in both languages.
inline constexpr HintTexts kEnglishHintTexts{
    .keyUpDown = kHintKeyUpDown,
    .keyLeftRight = kHintKeyLeftRight,
    .keyAttack = kHintKeyAttack,
    .keyStart = kHintKeyStart,
    .padButtonFormat = "Button %02d",
    .move = "Select",
    .decide = "OK",
    .resume = "Resume",
    .changeLevel = "Level",
    .hearLevel = "Listen",
    .save = "Save",
    .backWithoutSaving = "Leave unsaved",
    .assign = "Press a button to assign",
    .noPad = "No pad plugged in",
    .lockedStage = {"This stage", "cannot be chosen yet:", "reach its goal", "to open it."},
};

// The table of the language the game is in.
inline const HintTexts& CurrentHintTexts() { return GameInEnglish() ? kEnglishHintTexts : kJapaneseHintTexts; }
