// Text: fonts by size and thickness (every face is drawn with IPA P Gothic),
// Shift-JIS strings converted to UTF-8, and a bounded cache of rendered
// strings so a text drawn every frame costs one texture copy.
#include <SDL_ttf.h>
#include <iconv.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <list>
#include <map>
#include <unordered_map>

#include "platform/draw/kit_back_buffer.hpp"
#include "platform/draw/kit_direct_draw.hpp"
#include "platform/kit_state.hpp"
#include "platform/text/kit_text.hpp"

namespace kit {
namespace detail {
namespace {

// Turns Shift-JIS text into pixels through one shared TextState. InitText starts SDL_ttf and picks
// the font file, after which CreateFont hands out handles that index the font records. A draw
// formats its arguments, finds or renders the string in RenderText, and puts the kept surface
// straight into the back buffer or, failing that, copies the kept texture with the renderer.
// EndText closes the fonts and empties the caches, so handles must be created again after it.
constexpr const char* kSystemFont = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
constexpr size_t kTextCacheSize = 256;
constexpr size_t kConvertCacheSize = 1024;
// Thickness 7 and up selects bold, 6 and below the plain face; there are no steps between.
constexpr int kBoldThickness = 7;

struct FontRecord {
    TTF_Font* font = nullptr;  // shared by every handle of the same size and weight
};

// Owns its texture and surface until ForgetText releases them. Copies of the struct share the
// pointers, so they must be released through one copy alone.
struct CachedText {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;  // the same pixels, put straight into the back buffer
    int width = 0;
    int height = 0;
    // This entry's place in renderedAge, so a cache hit can move it to the front without a search.
    std::list<std::string>::iterator age;
};

struct TextState {
    bool ttfStarted = false;
    std::string fontPath;
    std::map<std::pair<int, bool>, TTF_Font*> openFonts;
    // A FontHandle is an index into this vector; removing a single record would shift the handles
    // after it.
    std::vector<FontRecord> fonts;
    std::unordered_map<std::string, CachedText> rendered;
    std::list<std::string> renderedAge;  // most recently used first
    std::unordered_map<std::string, std::string> converted;
    // iconv_open reports failure as -1, so the same value marks a converter not opened yet.
    iconv_t sjisToUtf8 = reinterpret_cast<iconv_t>(-1);
};

TextState& Text() {
    static TextState text;
    return text;
}

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}


// A failed open is not remembered, so the next request for that size and weight tries the file
// again.
TTF_Font* OpenFont(int size, bool bold) {
    auto& t = Text();
    if (!t.ttfStarted) return nullptr;
    auto key = std::make_pair(size, bold);
    auto it = t.openFonts.find(key);
    if (it != t.openFonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(t.fontPath.c_str(), size);
    if (!font) {
        std::fprintf(stderr, "kit: cannot open font %s (%s)\n", t.fontPath.c_str(), TTF_GetError());
        return nullptr;
    }
    // The style belongs to the TTF_Font itself, which is why bold and plain of one size are opened
    // separately.
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    t.openFonts[key] = font;
    return font;
}

std::string ConvertSjis(const std::string& sjis) {
    auto& t = Text();
    bool ascii = true;
    // One byte of 0x80 or more sends the whole string to iconv, since the second byte of a
    // Shift-JIS pair can itself lie below 0x80.
    for (unsigned char c : sjis) ascii = ascii && c < 0x80;
    if (ascii) return sjis;
    auto it = t.converted.find(sjis);
    if (it != t.converted.end()) return it->second;
    // Microsoft's Shift-JIS (CP932) where the C library has it; the browser
    // build's (musl) knows only plain Shift-JIS, which reads every character the
    // game's texts use the same way.
    if (t.sjisToUtf8 == reinterpret_cast<iconv_t>(-1)) t.sjisToUtf8 = iconv_open("UTF-8", "CP932");
    if (t.sjisToUtf8 == reinterpret_cast<iconv_t>(-1)) t.sjisToUtf8 = iconv_open("UTF-8", "SHIFT_JIS");
    std::string out;
    if (t.sjisToUtf8 != reinterpret_cast<iconv_t>(-1)) {
        // The converter is kept between calls, so it is put back in its initial state first.
        iconv(t.sjisToUtf8, nullptr, nullptr, nullptr, nullptr);
        std::string input = sjis;
        char* in = input.data();
        size_t inLeft = input.size();
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            size_t result = iconv(t.sjisToUtf8, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            // E2BIG means the buffer is full: its content is already appended and the loop goes on
            // from `in`. Other errors skip one byte, so an 'A' followed by a lead byte with no
            // partner becomes "A?".
            if (result == static_cast<size_t>(-1) && errno != E2BIG) {
                out += '?';  // a byte that is not Shift-JIS
                ++in;
                --inLeft;
            }
        }
    }
    // No age is tracked here; a full map is emptied at once, at the cost of converting some
    // strings again.
    if (t.converted.size() >= kConvertCacheSize) t.converted.clear();
    t.converted[sjis] = out;
    return out;
}

void ForgetText(const CachedText& text) {
    SDL_DestroyTexture(text.texture);
    SDL_FreeSurface(text.surface);
}

// Needs a non-empty renderedAge, since back() on an empty list is undefined; RenderText calls it
// with the cache full.
void DropOldestText() {
    auto& t = Text();
    auto it = t.rendered.find(t.renderedAge.back());
    if (it != t.rendered.end()) {
        ForgetText(it->second);
        t.rendered.erase(it);
    }
    t.renderedAge.pop_back();
}

// The result belongs to the cache and lasts until a later call evicts it or EndText runs, so use
// it at once.
const CachedText* RenderText(int fontHandle, const std::string& sjis, Colour colour) {
    auto& t = Text();
    if (fontHandle < 0 || fontHandle >= static_cast<int>(t.fonts.size()) || sjis.empty()) return nullptr;
    TTF_Font* font = t.fonts[static_cast<size_t>(fontHandle)].font;
    if (!font || !State().renderer) return nullptr;
    // Handle 2, colour 255 and text "Hi" give "2/255/Hi". The numbers hold no slash, so slashes in
    // the text cannot make two keys collide.
    std::string key = std::to_string(fontHandle) + '/' + std::to_string(colour) + '/' + sjis;
    auto it = t.rendered.find(key);
    if (it != t.rendered.end()) {
        // splice moves the list node itself, so the stored iterator stays valid.
        t.renderedAge.splice(t.renderedAge.begin(), t.renderedAge, it->second.age);
        return &it->second;
    }
    std::string utf8 = ConvertSjis(sjis);
    // 0xFF8000 becomes 255, 128, 0. The text is rendered opaque; the draw state is applied later,
    // at each draw.
    SDL_Color c{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour),
                255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), c);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(State().renderer, surface);
    if (!texture) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    CachedText entry{texture, surface, surface->w, surface->h, {}};
    // Evicting before the insertion keeps the new entry from being dropped and the cache at 256 at
    // most.
    if (t.rendered.size() >= kTextCacheSize) DropOldestText();
    t.renderedAge.push_front(key);
    entry.age = t.renderedAge.begin();
    // An unordered_map keeps its elements in place when it rehashes, so this address survives
    // later insertions.
    return &(t.rendered[key] = entry);
}

}  // namespace

std::string GameFontPath() {
    std::string bundled = ResolvePath("dat/font/ipagp.ttf");
    if (FileExists(bundled)) return bundled;
    return kSystemFont;
}

bool InitText() {
    auto& t = Text();
    if (TTF_Init() != 0) return false;
    t.ttfStarted = true;
    t.fontPath = GameFontPath();
    return true;
}

// Runs while the renderer still exists, because the cached textures belong to it, and closes the
// fonts before TTF_Quit.
void EndText() {
    auto& t = Text();
    for (auto& [key, entry] : t.rendered) ForgetText(entry);
    t.rendered.clear();
    t.renderedAge.clear();
    // Closed through openFonts, where each font appears once; several records in `fonts` may share
    // a pointer.
    for (auto& [key, font] : t.openFonts) TTF_CloseFont(font);
    t.openFonts.clear();
    t.fonts.clear();
    ForgetDebugFont();
    t.converted.clear();
    if (t.sjisToUtf8 != reinterpret_cast<iconv_t>(-1)) iconv_close(t.sjisToUtf8);
    t.sjisToUtf8 = reinterpret_cast<iconv_t>(-1);
    if (t.ttfStarted) TTF_Quit();
    t.ttfStarted = false;
}

// Draws an already formatted Shift-JIS string; used by DrawTextF and the debug overlay.
int DrawSjisText(float x, float y, Colour colour, FontHandle font, const std::string& sjis) {
    const CachedText* text = RenderText(font, sjis, colour);
    // An empty string has nothing to draw and counts as success.
    if (!text) return sjis.empty() ? 0 : -1;
    // Straight into the back buffer with the kit's own blend, as the renderer's
    // blitter would do it here: the same pixels wherever SDL's blitters differ
    // (a build without MMX, as in a browser, rounds the blend otherwise).
    if (SDL_Surface* target = DirectTarget()) {
        const SDL_Rect whole{0, 0, text->width, text->height};
        // The casts cut toward zero, so x = 10.7 lands on column 10; the renderer path below keeps
        // the fraction.
        if (PutBlock(text->surface, whole, target, static_cast<int>(x), static_cast<int>(y),
                     DrawStateBlitMode(true)))
            return 0;
    }
    ApplyDrawState(text->texture, true);
    SDL_FRect dst{x, y, static_cast<float>(text->width), static_cast<float>(text->height)};
    return SDL_RenderCopyF(DrawingRenderer(), text->texture, nullptr, &dst) == 0 ? 0 : -1;
}

std::string FormatText(const char* format, va_list args) {
    if (!format) return {};
    // The first vsnprintf uses up its argument list, so it gets a copy and `args` remains for a
    // second pass.
    va_list copy;
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return {};
    // 511 characters and the terminator just fit; from 512 on, the text is formatted again into a
    // string of the exact size.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    big.resize(static_cast<size_t>(n));
    return big;
}

}  // namespace detail

std::string SjisToUtf8(const std::string& sjis) { return detail::ConvertSjis(sjis); }

// Values wrap instead of being clamped: 256 becomes 0 and -1 becomes 255.
Colour MakeColour(int r, int g, int b) {
    return (static_cast<Colour>(r & 0xFF) << 16) | (static_cast<Colour>(g & 0xFF) << 8) |
           static_cast<Colour>(b & 0xFF);
}

// The name and the last argument are ignored. Repeating a size and weight gives a new handle to
// the same open font.
FontHandle CreateFont(const char*, int size, int thickness, int) {
    auto& t = detail::Text();
    if (size <= 0) size = 16;
    TTF_Font* font = detail::OpenFont(size, thickness >= detail::kBoldThickness);
    if (!font) return -1;
    t.fonts.push_back(detail::FontRecord{font});
    return static_cast<FontHandle>(t.fonts.size() - 1);
}

int DrawTextF(float x, float y, Colour colour, FontHandle font, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = detail::FormatText(format, args);
    va_end(args);
    return detail::DrawSjisText(x, y, colour, font, text);
}

// Gives -1 for a null text or unknown handle, and 0 for an empty text or a failed measurement. No
// renderer is needed.
int MeasureTextF(const char* sjisText, FontHandle font) {
    auto& t = detail::Text();
    if (!sjisText || font < 0 || font >= static_cast<int>(t.fonts.size())) return -1;
    TTF_Font* ttf = t.fonts[static_cast<size_t>(font)].font;
    if (!ttf) return -1;
    std::string utf8 = detail::ConvertSjis(sjisText);
    int w = 0, h = 0;
    if (utf8.empty() || TTF_SizeUTF8(ttf, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace kit
