// Window and frame: start-up and shutdown in both modes, the frame
// presentation, the clock and the modal boxes.
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/draw/kit_back_buffer.hpp"
#include "platform/draw/kit_pictures.hpp"
#include "platform/files/kit_files.hpp"
#include "platform/kit_state.hpp"
#include "platform/sound/kit_sound.hpp"
#include "platform/text/kit_text.hpp"
#include "platform/window/kit_drawn_box.hpp"
#include "platform/window/kit_window.hpp"
#include "platform/workers/kit_workers.hpp"

extern char** environ;

namespace kit {
using detail::State;

void SetHeadless(const HeadlessOptions& options) { State().headless = options; }
bool IsHeadless() { return State().headless.enabled; }

void SetWindowedMode(int windowed) { State().windowed = windowed != 0; }
void SetWindowTitle(const char* utf8Title) {
    State().title = utf8Title ? utf8Title : "";
    if (State().window) SDL_SetWindowTitle(State().window, State().title.c_str());
}
void SetScreenMode(int width, int height, int, int) {
    if (width > 0) State().screenW = width;
    if (height > 0) State().screenH = height;
}
void SetWindowOptions(const WindowOptions& options) { State().windowOptions = options; }
bool IsVsyncActive() { return State().vsyncActive; }

namespace detail {
namespace {

// A display whose refresh is this close to 60 Hz paces frames as the game
// wants them; the pacer then never has to wait past a refresh.
bool RefreshIsAbout60Hz(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
    return mode.refresh_rate >= 58 && mode.refresh_rate <= 62;
}

}  // namespace

// Called at start and whenever the window changes size, display or mode.
// The picture's place in the window is worked out at every present; only
// the texture path can follow the display's refresh.
void FitPresentation() {
    auto& s = State();
    if (!s.window || !s.windowRenderer) return;
    const WindowOptions& options = s.windowOptions;
    bool vsync = options.vsync == WindowOptions::VsyncOn ||
                 (options.vsync == WindowOptions::VsyncAuto && RefreshIsAbout60Hz(s.window));
    if (vsync != s.vsyncActive && SDL_RenderSetVSync(s.windowRenderer, vsync ? 1 : 0) == 0) s.vsyncActive = vsync;
}

#ifdef __EMSCRIPTEN__
// In a page, Alt+Enter is the page's own (web/shell.html), as its full-screen button:
// a browser grants full screen only inside the key's own event, which has passed by
// the time a frame reads it, and SDL's would put the bare canvas in full screen.
void ToggleFullScreen() {}
#else
void ToggleFullScreen() {
    auto& s = State();
    if (!s.window) return;
    bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    FitPresentation();
}
#endif

}  // namespace detail

namespace {

void AudioCallback(void*, Uint8* stream, int len) {
    MixAudio(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

void OpenAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "kit: no audio (%s)\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = AudioCallback;
    SDL_AudioSpec have{};
    State().audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (State().audioDevice == 0) {
        std::fprintf(stderr, "kit: no audio device (%s)\n", SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(State().audioDevice, 0);
}

// Both modes draw the frame with the software renderer into one surface, so a
// window shows exactly the pixels the simulator draws, through the same
// shortcuts that write straight into the surface.
bool CreateBackBuffer() {
    auto& s = State();
    s.backSurface = SDL_CreateRGBSurfaceWithFormat(0, s.screenW, s.screenH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s.backSurface) return false;
    s.clearLeftCount = 0;  // a clear put off on an earlier back buffer is not this one's
    s.renderer = SDL_CreateSoftwareRenderer(s.backSurface);
    return s.renderer != nullptr;
}

int InitHeadless() {
    auto& s = State();
    if (SDL_Init(0) != 0 || !CreateBackBuffer()) return -1;
    s.virtualMs = 1;
    s.mixedFrames = 0;
    detail::ClearMixedAudio();
    return 0;
}

int InitWindowed() {
    auto& s = State();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) return -1;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (!s.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = s.windowOptions.width > 0 ? s.windowOptions.width : s.screenW;
    int height = s.windowOptions.height > 0 ? s.windowOptions.height : s.screenH;
    s.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, flags);
    if (!s.window) return -1;
    s.vsyncActive = false;
    if (!detail::OpenPresentation() || !CreateBackBuffer()) return -1;
    detail::FitPresentation();
    detail::OpenControllers();
    OpenAudioDevice();
    return 0;
}

}  // namespace

int InitPlatform() {
    auto& s = State();
    if (s.initialised) return 0;
#ifdef __GLIBC__
    // Big blocks (decoded pictures, kept surfaces, music) get pages of their
    // own, which go back to the system when they are freed. Without a fixed
    // threshold the allocator raises it to the size of each big block freed,
    // and the next pictures of that size are carved from heaps that keep
    // their pages.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    int result = IsHeadless() ? InitHeadless() : InitWindowed();
    if (result != 0) {
        std::fprintf(stderr, "kit: platform start failed (%s)\n", SDL_GetError());
        s.initialised = true;  // let EndPlatform release what was made
        EndPlatform();
        return -1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    detail::InitText();
    s.draw = detail::DrawState{};
    s.initialised = true;
    ClearDrawTarget();
    return 0;
}

void EndPlatform() {
    auto& s = State();
    if (!s.initialised) return;
    if (s.audioDevice) {
        SDL_CloseAudioDevice(s.audioDevice);
        s.audioDevice = 0;
    }
    if (IsHeadless() && !s.headless.audioOutPath.empty()) {
        detail::MixHeadlessUntilNow();
        detail::WriteMixedAudioWav(s.headless.audioOutPath);
    }
    detail::FreeAllSounds();
    detail::FreeAllFiles();
    detail::EndText();
    detail::FreeAllImages();
    detail::StopBackgroundWork();  // the decoders of what was just freed return at once
    detail::CloseControllers();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
    if (s.backSurface) SDL_FreeSurface(s.backSurface);
    s.backSurface = nullptr;
    detail::ClosePresentation();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    IMG_Quit();
    SDL_Quit();
    s.initialised = false;
}

int SetDrawTarget(int target) {
    auto& s = State();
    if (!s.renderer) return -1;
    if (target == kBackBuffer) return SDL_SetRenderTarget(s.renderer, nullptr) == 0 ? 0 : -1;
    detail::ImageRecord* image = detail::FindImage(target);
    if (!image || !image->picture->renderTarget) return -1;
    return SDL_SetRenderTarget(s.renderer, image->picture->keyed) == 0 ? 0 : -1;
}

void SetTransparentColour(int r, int g, int b) {
    auto& s = State();
    s.colourKeySet = true;
    s.keyR = static_cast<std::uint8_t>(r);
    s.keyG = static_cast<std::uint8_t>(g);
    s.keyB = static_cast<std::uint8_t>(b);
}

int PumpMessages() {
    State().playInterrupted = false;
    if (IsHeadless() || !State().initialised) return 0;
    SDL_Event event;
    int quit = 0;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit = 1;
        if (event.type == SDL_KEYDOWN && !event.key.repeat && (event.key.keysym.mod & KMOD_ALT) &&
            (event.key.keysym.scancode == SDL_SCANCODE_RETURN || event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER))
            detail::ToggleFullScreen();
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
            detail::FitPresentation();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            State().playInterrupted = true;
        if (detail::HandleControllerEvent(event)) State().playInterrupted = true;
    }
    return quit;
}

bool PlayInterrupted() { return State().playInterrupted; }

int ClearDrawTarget() {
    auto& s = State();
    if (!s.renderer) return -1;
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    if (SDL_GetRenderTarget(s.renderer) == nullptr) {
        detail::ClearLater();
        return 0;
    }
    return SDL_RenderClear(s.renderer) == 0 ? 0 : -1;
}

constexpr int kPictureMsPerFrame = 2;

void PresentFrame() {
    auto& s = State();
    if (!s.renderer) return;
    SDL_Texture* target = SDL_GetRenderTarget(s.renderer);
    SDL_SetRenderTarget(s.renderer, nullptr);
    detail::ClearNow();
    detail::DrawDebugOverlay();
    SDL_RenderFlush(s.renderer);
    if (IsHeadless()) {
        detail::MixHeadlessUntilNow();
    } else {
        detail::ShowInWindow();
    }
    SDL_SetRenderTarget(s.renderer, target);
    // Pictures decoded in the background are handed over between frames, so
    // that few are left for a scene's first draw.
    detail::FinishDecodedPictures(kPictureMsPerFrame);
}

int GetTimeMs() {
    if (IsHeadless()) return static_cast<int>(State().virtualMs);
    return static_cast<int>(SDL_GetTicks());
}

void SleepMs(int ms) {
#ifdef __EMSCRIPTEN__
    // A page never blocks: the browser's loop waits for the frame's slot
    // between animation frames instead (app/main_browser.cpp).
    ms = 0;
#endif
    if (ms <= 0) return;
    if (IsHeadless())
        State().virtualMs += ms;
    else
        SDL_Delay(static_cast<Uint32>(ms));
}

namespace {

// The desktop's own question box, in the desktop's look: 1 yes, 0 no, -1 when
// no such box could be shown (the kit's drawn box asks then).
int AskWithDesktopBox(const char* text, const char* caption) {
    const char* zenity[] = {"zenity", "--question", "--no-wrap", "--title", caption, "--text", text, nullptr};
    const char* kdialog[] = {"kdialog", "--title", caption, "--yesno", text, nullptr};
    for (const char** argv : {zenity, kdialog}) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) continue;
        int status = 0;
        if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) continue;
        // 0 yes, 1 no or closed; anything else means the box could not open.
        if (WEXITSTATUS(status) == 0) return 1;
        if (WEXITSTATUS(status) == 1) return 0;
    }
    return -1;
}

// The kit's drawn box; without the game's font, SDL's own box, whose X11 version
// draws with the server's core fonts and so shows Latin text only.
int ShowBox(const char* text, const char* caption, bool yesNo) {
    const int drawn = detail::ShowDrawnBox(text, caption, yesNo);
    if (drawn >= 0) return drawn;
    SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"},
    };
    SDL_MessageBoxData data{};
    data.flags = yesNo ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_WARNING;
    data.window = State().window;
    data.title = caption ? caption : "";
    data.message = text ? text : "";
    data.numbuttons = yesNo ? 2 : 1;
    data.buttons = yesNo ? yesNoButtons : okButton;
    int answer = 0;
    if (SDL_ShowMessageBox(&data, &answer) != 0) return 0;  // no display: No / OK
    return answer;
}

}  // namespace

bool AskYesNo(const char* utf8Text, const char* utf8Caption) {
    if (IsHeadless()) {
        std::fprintf(stderr, "[%s] %s -> No\n", utf8Caption ? utf8Caption : "", utf8Text ? utf8Text : "");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A page asks nothing: No (the full-screen question's No is a window; the
    // page has its own full-screen button).
    return false;
#endif
    const char* text = utf8Text ? utf8Text : "";
    const char* caption = utf8Caption ? utf8Caption : "";
    int answer = AskWithDesktopBox(text, caption);
    if (answer < 0) answer = ShowBox(text, caption, true);
    return answer == 1;
}

void ShowMessageOk(const char* utf8Text, const char* utf8Caption) {
    if (IsHeadless()) {
        std::fprintf(stderr, "[%s] %s -> OK\n", utf8Caption ? utf8Caption : "", utf8Text ? utf8Text : "");
        return;
    }
    ShowBox(utf8Text, utf8Caption, false);
}

}  // namespace kit
