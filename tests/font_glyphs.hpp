// The characters of a Shift-JIS text that the game's font has no glyph for:
// every text the kit draws is drawn with the bundled IPA P Gothic of the data
// tree, so a character it lacks would show as an empty box.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/kit.hpp"

class GameFontGlyphs {
public:
    explicit GameFontGlyphs(const std::string& fontPath) {
        if (TTF_WasInit() == 0) TTF_Init();
        font_ = TTF_OpenFont(fontPath.c_str(), 25);
    }
    ~GameFontGlyphs() {
        if (font_ != nullptr) TTF_CloseFont(font_);
    }
    GameFontGlyphs(const GameFontGlyphs&) = delete;
    GameFontGlyphs& operator=(const GameFontGlyphs&) = delete;

    bool Opened() const { return font_ != nullptr; }

    // The UTF-8 characters of sjis the font cannot draw (control characters aside).
    std::vector<std::string> Missing(const std::string& sjis) const {
        const std::string utf8 = kit::SjisToUtf8(sjis);
        std::vector<std::string> missing;
        for (size_t i = 0; i < utf8.size();) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            Uint32 code = length == 1 ? lead : lead & (0x3F >> (length - 1));
            for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
                code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            // Line ends (of log lines) are not drawn.
            if (code >= 0x20 && TTF_GlyphIsProvided32(font_, code) == 0) missing.push_back(utf8.substr(i, length));
            i += length;
        }
        return missing;
    }

private:
    TTF_Font* font_ = nullptr;
};
