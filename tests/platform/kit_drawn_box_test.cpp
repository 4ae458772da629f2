// The kit's own message box (under SDL's dummy video driver in the test run):
// the answers its keys give, for the start's question and for an OK message,
// and no box where no screen shows it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sanitizer/lsan_interface.h>

#include <vector>

#include "platform/window/kit_drawn_box.hpp"

namespace {

SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event CloseBox() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    return event;
}

class DrawnBox : public ::testing::Test {
protected:
    // SDL's window back end keeps allocations the leak checker cannot attribute.
    void SetUp() override {
        __lsan_disable();
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver";
        started_ = true;
    }
    void TearDown() override {
        if (started_) SDL_Quit();
        __lsan_enable();
    }
    bool started_ = false;
};

TEST_F(DrawnBox, KeysAnswerTheQuestionAndCloseTheMessage) {
    struct Case {
        const char* what;
        bool yesNo;
        std::vector<SDL_Event> events;  // waiting before the box opens
        int answer;
    };
    const Case cases[] = {
        {"Return takes Yes, the default", true, {Key(SDLK_RETURN)}, 1},
        {"Escape says No", true, {Key(SDLK_ESCAPE)}, 0},
        {"Y says Yes", true, {Key(SDLK_y)}, 1},
        {"N says No", true, {Key(SDLK_n)}, 0},
        {"Right moves to No, Return takes it", true, {Key(SDLK_RIGHT), Key(SDLK_RETURN)}, 0},
        {"Tab twice comes back to Yes, Space takes it", true, {Key(SDLK_TAB), Key(SDLK_TAB), Key(SDLK_SPACE)}, 1},
        {"other keys wait for an answer", true, {Key(SDLK_a), Key(SDLK_DOWN), Key(SDLK_y)}, 1},
        {"closing the box says No", true, {CloseBox()}, 0},
        {"a message has no Yes", false, {Key(SDLK_y), Key(SDLK_RETURN)}, 0},
    };
    for (const Case& c : cases) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (SDL_Event event : c.events) ASSERT_EQ(SDL_PushEvent(&event), 1) << c.what;
        EXPECT_EQ(kit::detail::AskInDrawnBox("フルスクリーンモードで起動しますか?", "スクリーン設定", c.yesNo), c.answer)
            << c.what;
    }
}

// A quit (the game's window closed, a signal) answers No and stays queued for
// the game, which then ends.
TEST_F(DrawnBox, AQuitAnswersNoAndIsLeftForTheGame) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_EQ(kit::detail::AskInDrawnBox("Start in full-screen mode?", "Screen settings", true), 0);
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
}

// With no screen (SDL's dummy driver: tests, a server) nobody could answer: the
// box is not shown and the caller takes No or OK, with the keys still queued.
TEST_F(DrawnBox, IsNotShownWhereNoScreenShowsIt) {
    SDL_VideoQuit();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // the dummy driver offers itself only when asked by name
    ASSERT_EQ(SDL_VideoInit("dummy"), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event yes = Key(SDLK_y);
    ASSERT_EQ(SDL_PushEvent(&yes), 1);
    EXPECT_EQ(kit::detail::ShowDrawnBox("Start in full-screen mode?", "Screen settings", true), -1);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
}

}  // namespace
