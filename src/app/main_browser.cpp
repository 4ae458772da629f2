// The frame loop in a browser. A page may not block, so the pacer's sleep
// becomes a return to the browser until a later animation frame:
// - a frame runs at the animation frame where its slot ends less than half a
//   60 Hz frame from now (kEarlyMs): on a 60 Hz display that is every one, on
//   a faster display the one nearest the slot's end;
// - the pacer then finds the slot at most kEarlyMs ahead and does not sleep
//   (kit::SleepMs does nothing in a browser): the frame ends at that moment;
// - frames that are overdue (their slot has ended, after a slow frame) run at
//   once behind it, as the native loop runs them back to back, at most
//   kFramesPerAnimationFrame in one animation frame so the page stays live.
// Each frame is RunOneFrame, as in the native loop: the same order inside.
#ifdef __EMSCRIPTEN__
#include "app/main_browser.hpp"

#include <emscripten.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "core/frame_pacer.hpp"
#include "core/game_state.hpp"
#include "game/frame_loop.hpp"
#include "game/frame_timer.hpp"
#include "platform/kit.hpp"

namespace {

constexpr int kEarlyMs = 8;
constexpr int kFramesPerAnimationFrame = 4;

struct BrowserLoop {
    void (*afterFrame)() = nullptr;
    void (*endRecording)() = nullptr;
    FrameTimer timer{false};
    int frames = 0;  // frames run so far
};
BrowserLoop Loop;

// A driver of the page's frames (a test's, when it sets Module.frostlineBeforeFrame) is
// called before each frame with the frame's number, whether the frame runs alone in its
// animation frame or behind an overdue one: there it sets that frame's keys and reads the
// figures of the frame before.
EM_JS(void, TellPageFrameStarts, (int frame), {
    if (Module['frostlineBeforeFrame']) Module['frostlineBeforeFrame'](frame);
});

void RunDueFrames() {
    for (int run = 0; run < kFramesPerAnimationFrame; ++run) {
        const int limit = run == 0 ? kEarlyMs : 0;
        if (PaceWaitMs(kit::GetTimeMs()) > limit) return;
        TellPageFrameStarts(Loop.frames);
        if (!RunOneFrame()) {
            emscripten_cancel_main_loop();
            kit::EndPlatform();
            return;
        }
        ++Loop.frames;
        Loop.afterFrame();
    }
}

}  // namespace

void RunFramesInBrowser(void (*afterFrame)(), void (*endRecording)()) {
    Loop.afterFrame = afterFrame;
    Loop.endRecording = endRecording;
    ActiveFrameProbe = &Loop.timer;
    // 0: at the browser's animation frames; true: main's stack is left, never returned to.
    emscripten_set_main_loop(RunDueFrames, 0, true);
    std::abort();  // not reached
}

// What the page reads (Module.ccall): figures of the last frame run.
extern "C" {

// The frames run so far; the last one is frame frostline_frame_count() - 1 of
// the simulator's --pixel-trace for the same input.
EMSCRIPTEN_KEEPALIVE int frostline_frame_count() { return Loop.frames; }

// The scene the last frame ended in (the simulator's trace and report name it too).
EMSCRIPTEN_KEEPALIVE int frostline_scene() { return SceneId; }

// The back buffer's hash after the last frame, as --pixel-trace writes it (16 hex digits).
EMSCRIPTEN_KEEPALIVE const char* frostline_pixel_hash() {
    static char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, kit::ScreenPixelHash());
    return text;
}

// The last frame's update and drawing times in milliseconds, measured as the
// simulator's report measures them (drawing 0 in a frame that drew nothing).
EMSCRIPTEN_KEEPALIVE double frostline_update_ms() { return Loop.timer.lastUpdateMs; }
EMSCRIPTEN_KEEPALIVE double frostline_draw_ms() { return Loop.timer.lastDrawMs; }

// Saves the back buffer after the last frame as a PNG file (800 x 600, as the
// simulator's --shot) in the page's files; 0 when written.
EMSCRIPTEN_KEEPALIVE int frostline_save_screen(const char* path) { return kit::SaveScreenPng(path); }

// Ends the --record file (the holds still running, the play's length) so the
// page can read it with FS.readFile; frames after this are not recorded.
EMSCRIPTEN_KEEPALIVE void frostline_end_recording() { Loop.endRecording(); }
}
#endif
