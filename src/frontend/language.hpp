// The language of the game's words: Japanese (the base files) or English
// (the data tree's English layer and the English tables of the program's own
// texts). A game starts in the language of its command line, else in the
// player's saved choice, else in the locale's; the player switches it on the
// title, and the choice is saved in a list of its own, "dat/config/lang.cfg".
#pragma once

#include <string>

inline constexpr const char* kLanguageJapanese = "ja";
inline constexpr const char* kLanguageEnglish = "en";
inline constexpr const char* kLanguageFile = "dat/config/lang.cfg";

// "ja" when the first locale variable that is set and not empty (LC_ALL, else
// LC_MESSAGES, else LANG) starts with "ja"; "en" otherwise.
std::string LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The same from this process's environment.
std::string LocaleLanguage();
// The saved choice, "ja" or "en"; empty when there is none or it names no
// language (reported with DebugPrint).
std::string ReadSavedLanguage();
// Saves the choice the way the other lists are saved.
void WriteSavedLanguage(const std::string& language);
// The language a game starts in: flag ("ja", "en" or empty for none), else
// the saved choice, else the locale's.
std::string StartLanguage(const std::string& flag);
// Whether a command-line value names a language.
bool IsLanguageName(const std::string& name);

bool GameInEnglish();
// The player's switch: the other language at once, and saved.
void SwitchLanguage();
