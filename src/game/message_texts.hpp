// The texts of the program's message boxes, in UTF-8 as the kit's boxes take
// them: the Japanese table and the English one beside it.
#pragma once

#include "frontend/language.hpp"

struct MessageTexts {
    const char* screenQuestion;
    const char* screenCaption;
    const char* mapReadError;
    const char* errorCaption;
};

inline constexpr MessageTexts kJapaneseMessageTexts{
    .screenQuestion = "フルスクリーンモードで起動しますか?",
    .screenCaption = "スクリーン設定",
    .mapReadError = "マップデータ読み込みエラー",
    .errorCaption = "エラー",
};

inline constexpr MessageTexts kEnglishMessageTexts{
    .screenQuestion = "Start in full-screen mode?",
    .screenCaption = "Screen settings",
    .mapReadError = "The map data cannot be read",
    .errorCaption = "Error",
};

inline const MessageTexts& CurrentMessageTexts() {
    return GameInEnglish() ? kEnglishMessageTexts : kJapaneseMessageTexts;
}
