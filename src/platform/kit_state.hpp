// The kit's one shared state (not for game code): the modes, the window and
// renderer, the draw state, the clock. What each concern keeps beside it is
// declared in its own folder: draw/, sound/, window/, text/, files/, workers/.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/kit.hpp"

namespace kit::detail {

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

struct DrawState {
    int blendMode = BlendNone;
    int blendParam = 255;
    int tintR = 255, tintG = 255, tintB = 255;
    bool bilinear = false;
};

struct KitState {
    HeadlessOptions headless;
    std::string dataDir;
    std::string saveDir;  // empty: the XDG folder
    bool listsInDataTree = true;  // saved lists may be written into the data tree
    int loadFailures = 0;

    bool windowed = false;
    std::string title = "frostline";
    int screenW = kScreenW;
    int screenH = kScreenH;

    WindowOptions windowOptions;
    bool vsyncActive = false;
    // The window lost the focus or pad 1 was unplugged since the last PumpMessages.
    bool playInterrupted = false;

    bool initialised = false;
    // Every mode draws the frame with SDL's software renderer into the same
    // 800 x 600 ARGB8888 back buffer; a window shows it by uploading it once a
    // frame into a streaming texture of the window's own renderer. The kit
    // never sets a clip, viewport or scale on that renderer: the direct draws,
    // which write into the back buffer themselves, rely on it.
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* backSurface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;      // texture path only
    SDL_Texture* windowTexture = nullptr;
    SDL_Texture* prescaledTexture = nullptr;     // the sharp scaling's whole-number step
    bool surfacePresent = false;                 // the window's surface shows the frame
    SDL_AudioDeviceID audioDevice = 0;

    // The back buffer's clear, put off: the parts of the screen still to be
    // filled black (see ClearLater).
    std::array<SDL_Rect, 8> clearLeft{};
    int clearLeftCount = 0;

    bool colourKeySet = false;
    std::uint8_t keyR = 0, keyG = 0, keyB = 0;
    DrawState draw;

    std::int64_t virtualMs = 1;   // headless clock (never 0: the frame pacer reads 0 as "no frame yet")
    std::int64_t mixedFrames = 0; // headless audio mixed so far, in stereo frames

    std::uint8_t scriptedKeys[256] = {};
    int scriptedPad = 0;
};

// The kit's one state, made on first use.
inline KitState& State() {
    static KitState state;
    return state;
}

}  // namespace kit::detail
