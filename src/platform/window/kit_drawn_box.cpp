// The kit's own message box: a small window of its own, drawn on its surface
// with the game's font, a question mark for a question, and buttons answered
// by Return, Space, Escape, Y and N, the arrows and Tab, or the mouse.
#include "platform/window/kit_drawn_box.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/text/kit_text.hpp"

namespace kit::detail {
namespace {

constexpr int kFontSize = 16;
constexpr int kMargin = 20;
constexpr int kIconSize = 36;
constexpr int kButtonW = 96;
constexpr int kButtonH = 30;
constexpr int kButtonGap = 12;
constexpr SDL_Color kPaper{242, 242, 242, 255};
constexpr SDL_Color kInk{24, 24, 24, 255};
constexpr SDL_Color kIconColour{52, 101, 164, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kButtonFace{224, 224, 224, 255};
constexpr SDL_Color kButtonEdge{150, 150, 150, 255};

struct Button {
    const char* label;
    int answer;
    SDL_Rect rect;
};

// Everything one box holds, released in reverse when it closes.
class Box {
public:
    // Both starts are counted, so the box works before and beside the game's window.
    // Before the game's window, a signal such as SIGTERM still ends the program
    // instead of becoming a quit event that only closes the box.
    Box() {
        const bool gameEvents = SDL_WasInit(SDL_INIT_EVENTS) != 0;
        if (!gameEvents) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!gameEvents) SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
        ttf_ = video_ && TTF_Init() == 0;
    }
    ~Box() {
        if (message_ != nullptr) SDL_FreeSurface(message_);
        if (font_ != nullptr) TTF_CloseFont(font_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        if (ttf_) TTF_Quit();
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    // False on SDL's drivers without a screen, whose windows nobody sees or
    // answers, and in a browser page, which cannot wait inside a frame.
    bool OnScreen() const {
        const char* driver = video_ ? SDL_GetCurrentVideoDriver() : nullptr;
        if (driver == nullptr) return false;
        for (const char* none : {"dummy", "offscreen", "emscripten"}) {
            if (SDL_strcmp(driver, none) == 0) return false;
        }
        return true;
    }
    bool Open(const char* text, const char* caption, bool yesNo);
    int Answer();

private:
    void Draw();
    void Fill(SDL_Surface* target, SDL_Rect rect, SDL_Color colour);
    void Write(SDL_Surface* target, const char* utf8, SDL_Color colour, int centreX, int centreY);

    bool video_ = false;
    bool ttf_ = false;
    bool question_ = false;
    SDL_Window* window_ = nullptr;
    TTF_Font* font_ = nullptr;
    SDL_Surface* message_ = nullptr;
    SDL_Point messageAt_{};
    std::vector<Button> buttons_;
    size_t focus_ = 0;
};

bool Box::Open(const char* text, const char* caption, bool yesNo) {
    if (!ttf_) return false;
    font_ = TTF_OpenFont(GameFontPath().c_str(), kFontSize);
    if (font_ == nullptr) return false;
    // A wrap length of 0 breaks the lines only at the text's own line ends.
    message_ = TTF_RenderUTF8_Blended_Wrapped(font_, *text != '\0' ? text : " ", kInk, 0);
    if (message_ == nullptr) return false;
    question_ = yesNo;
    if (yesNo) {
        buttons_ = {{"Yes", 1, {}}, {"No", 0, {}}};
    } else {
        buttons_ = {{"OK", 0, {}}};
    }
    const int count = static_cast<int>(buttons_.size());
    const int buttonsW = count * kButtonW + (count - 1) * kButtonGap;
    const int textX = yesNo ? kMargin + kIconSize + kMargin : kMargin;
    const int bodyH = std::max(yesNo ? kIconSize : 0, message_->h);
    const int width = std::max(textX + message_->w + kMargin, buttonsW + 2 * kMargin);
    const int height = kMargin + bodyH + kMargin + kButtonH + kMargin;
    messageAt_ = {textX, kMargin + (bodyH - message_->h) / 2};
    for (int i = 0; i < count; ++i) {
        buttons_[static_cast<size_t>(i)].rect = {width - kMargin - buttonsW + i * (kButtonW + kButtonGap),
                                                 height - kMargin - kButtonH, kButtonW, kButtonH};
    }
    window_ = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_ALWAYS_ON_TOP);
    if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) return false;
    SDL_RaiseWindow(window_);
    Draw();
    return true;
}

void Box::Fill(SDL_Surface* target, SDL_Rect rect, SDL_Color colour) {
    SDL_FillRect(target, &rect, SDL_MapRGB(target->format, colour.r, colour.g, colour.b));
}

void Box::Write(SDL_Surface* target, const char* utf8, SDL_Color colour, int centreX, int centreY) {
    SDL_Surface* words = TTF_RenderUTF8_Blended(font_, utf8, colour);
    if (words == nullptr) return;
    SDL_Rect at{centreX - words->w / 2, centreY - words->h / 2, words->w, words->h};
    SDL_BlitSurface(words, nullptr, target, &at);
    SDL_FreeSurface(words);
}

void Box::Draw() {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) return;
    Fill(target, {0, 0, target->w, target->h}, kPaper);
    if (question_) {
        // A filled circle, row by row, with a question mark in it.
        const int r = kIconSize / 2;
        for (int dy = -r; dy < r; ++dy) {
            const double y = dy + 0.5;
            const int half = static_cast<int>(std::lround(std::sqrt(r * r - y * y)));
            Fill(target, {kMargin + r - half, kMargin + r + dy, 2 * half, 1}, kIconColour);
        }
        TTF_SetFontStyle(font_, TTF_STYLE_BOLD);
        Write(target, "?", kWhite, kMargin + r, kMargin + r);
        TTF_SetFontStyle(font_, TTF_STYLE_NORMAL);
    }
    SDL_Rect at{messageAt_.x, messageAt_.y, message_->w, message_->h};
    SDL_BlitSurface(message_, nullptr, target, &at);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const SDL_Rect& b = buttons_[i].rect;
        const int edge = i == focus_ ? 2 : 1;
        Fill(target, b, i == focus_ ? kIconColour : kButtonEdge);
        Fill(target, {b.x + edge, b.y + edge, b.w - 2 * edge, b.h - 2 * edge}, kButtonFace);
        Write(target, buttons_[i].label, kInk, b.x + b.w / 2, b.y + b.h / 2);
    }
    SDL_UpdateWindowSurface(window_);
}

int Box::Answer() {
    const int cancel = 0;  // No, or the OK of a message
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                SDL_PushEvent(&event);  // the game's window, when there is one, closes too
                return cancel;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) return cancel;
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    Draw();
                }
                break;
            case SDL_KEYDOWN:
                switch (event.key.keysym.sym) {
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                    case SDLK_SPACE:
                        return buttons_[focus_].answer;
                    case SDLK_ESCAPE:
                    case SDLK_n:
                        return cancel;
                    case SDLK_y:
                        if (question_) return 1;
                        break;
                    case SDLK_LEFT:
                    case SDLK_RIGHT:
                    case SDLK_TAB:
                        focus_ = (focus_ + 1) % buttons_.size();
                        Draw();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONUP: {
                const SDL_Point at{event.button.x, event.button.y};
                for (const Button& b : buttons_) {
                    if (event.button.windowID == SDL_GetWindowID(window_) && SDL_PointInRect(&at, &b.rect)) {
                        return b.answer;
                    }
                }
                break;
            }
            default:
                break;
        }
    }
    return cancel;
}

int RunBox(const char* text, const char* caption, bool yesNo, bool onScreenOnly) {
    Box box;
    if (onScreenOnly && !box.OnScreen()) return -1;
    if (!box.Open(text != nullptr ? text : "", caption != nullptr ? caption : "", yesNo)) return -1;
    return box.Answer();
}

}  // namespace

int ShowDrawnBox(const char* utf8Text, const char* utf8Caption, bool yesNo) {
    return RunBox(utf8Text, utf8Caption, yesNo, true);
}

int AskInDrawnBox(const char* utf8Text, const char* utf8Caption, bool yesNo) {
    return RunBox(utf8Text, utf8Caption, yesNo, false);
}

}  // namespace kit::detail
