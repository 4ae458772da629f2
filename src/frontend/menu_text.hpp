// The front end's own texts, as Shift-JIS bytes (the kit's text encoding);
// each Japanese one's text is in the comment beside it. The English table
// stands beside the Japanese one: a new text is a field of MenuTexts with an
// entry in both tables.
#pragma once

#include "frontend/language.hpp"

// "不明なメニューが選択されました" (an unknown menu item was chosen)
inline constexpr const char* kUnknownMenuMessage =
    "\x95\x73\x96\xbe\x82\xc8\x83\x81\x83\x6a\x83\x85\x81\x5b\x82\xaa\x91\x49\x91\xf0\x82\xb3\x82\xea"
    "\x82\xdc\x82\xb5\x82\xbd\n";
// "一時停止" (pause)
inline constexpr const char* kPauseHeading = "\x88\xea\x8e\x9e\x92\xe2\x8e\x7e";
// "ゲームに戻る" (back to the game)
inline constexpr const char* kPauseBackToGame = "\x83\x51\x81\x5b\x83\x80\x82\xc9\x96\xdf\x82\xe9";
// "タイトルへ戻る" (back to the title)
inline constexpr const char* kPauseBackToTitle = "\x83\x5e\x83\x43\x83\x67\x83\x8b\x82\xd6\x96\xdf\x82\xe9";
// "終了する" (quit)
inline constexpr const char* kPauseQuit = "\x8f\x49\x97\xb9\x82\xb7\x82\xe9";

struct MenuTexts {
    const char* unknownMenu;
    const char* pauseHeading;
    const char* pauseBackToGame;
    const char* pauseBackToTitle;
    const char* pauseQuit;
};

inline constexpr MenuTexts kJapaneseMenuTexts{
    .unknownMenu = kUnknownMenuMessage,
    .pauseHeading = kPauseHeading,
    .pauseBackToGame = kPauseBackToGame,
    .pauseBackToTitle = kPauseBackToTitle,
    .pauseQuit = kPauseQuit,
};

inline constexpr MenuTexts kEnglishMenuTexts{
    .unknownMenu = "An unknown menu item was chosen\n",
    .pauseHeading = "Pause",
    .pauseBackToGame = "Back to the game",
    .pauseBackToTitle = "Back to the title",
    .pauseQuit = "Quit",
};

// The table of the language the game is in.
inline const MenuTexts& CurrentMenuTexts() { return GameInEnglish() ? kEnglishMenuTexts : kJapaneseMenuTexts; }
