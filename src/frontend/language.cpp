/*
 * Chooses, reads, saves and switches the game's language. At start the sources are tried in order,
 * flag, saved file, locale, and the first usable one wins; later the kit holds the current
 * language, and a switch changes it there and writes the file.
 */
#include "frontend/language.hpp"

#include <cstdlib>
#include <fstream>

#include "frontend/saved_list.hpp"
#include "platform/kit.hpp"

std::string LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first value that is set settles it: LC_ALL "C" gives English even when LANG is
    // "ja_JP.UTF-8".
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || value[0] == '\0') continue;
        return std::string(value).rfind("ja", 0) == 0 ? kLanguageJapanese : kLanguageEnglish;
    }
    return kLanguageEnglish;
}

std::string LocaleLanguage() {
    return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

bool IsLanguageName(const std::string& name) { return name == kLanguageJapanese || name == kLanguageEnglish; }

// The file: comment lines starting with "/", then the language's name.
std::string ReadSavedLanguage() {
    std::ifstream file(kit::SavedFilePath(kLanguageFile), std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        // The file is read in binary and written with CR LF, so the CR must go or "ja" would not
        // match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '/') continue;
        if (IsLanguageName(line)) return line;
        kit::DebugPrint("lang.cfg: \"%.16s\" is not ja or en, ignored\n", line.c_str());
        // The first line that is neither empty nor a comment decides; a bad name there ends the
        // search.
        return {};
    }
    return {};
}

void WriteSavedLanguage(const std::string& language) { SaveList(kLanguageFile, "/ja or en\r\n" + language + "\r\n"); }

std::string StartLanguage(const std::string& flag) {
    if (IsLanguageName(flag)) return flag;
    const std::string saved = ReadSavedLanguage();
    return saved.empty() ? LocaleLanguage() : saved;
}

bool GameInEnglish() { return kit::Language() == kLanguageEnglish; }

void SwitchLanguage() {
    const char* next = GameInEnglish() ? kLanguageJapanese : kLanguageEnglish;
    kit::SetLanguage(next);
    WriteSavedLanguage(next);
}
