// frostline: the game.
//
// Command line (none of it is kept in the saved settings):
//   --record FILE         write the play's input as a replay script for frostline-sim
//   --vsync auto|on|off   tie frames to the display (auto: only on a display near 60 Hz)
//   --integer-scale on|off  whole-number scaling when the window has room (default off)
//   --present auto|texture|surface  how frames reach the window (auto: the window
//                         surface where the window's renderer would draw with the CPU)
//   --window-size WxH     the window's first size (default 800x600)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/input_script.hpp"
#include "game/frame_loop.hpp"
#include "platform/kit.hpp"

namespace {

const char* const kUsage =
    "usage: frostline [--record FILE] [--vsync auto|on|off] [--integer-scale on|off]\n"
    "                 [--present auto|texture|surface] [--window-size WxH]\n";

struct GameOptions {
    std::string recordPath;
    kit::WindowOptions window;
};

bool ParseWindowSize(const std::string& text, kit::WindowOptions& window) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x') return false;
    if (w < 160 || h < 120 || w > 16384 || h > 16384) return false;
    window.width = w;
    window.height = h;
    return true;
}

bool ParseGameOptions(int argc, char** argv, GameOptions& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--record") {
            options.recordPath = value;
        } else if (flag == "--vsync" && (value == "auto" || value == "on" || value == "off")) {
            options.window.vsync = value == "auto" ? kit::WindowOptions::VsyncAuto
                                   : value == "on" ? kit::WindowOptions::VsyncOn
                                                   : kit::WindowOptions::VsyncOff;
        } else if (flag == "--integer-scale" && (value == "on" || value == "off")) {
            options.window.integerScale = value == "on";
        } else if (flag == "--present" && (value == "auto" || value == "texture" || value == "surface")) {
            options.window.present = value == "auto"      ? kit::WindowOptions::PresentAuto
                                     : value == "texture" ? kit::WindowOptions::PresentTexture
                                                          : kit::WindowOptions::PresentSurface;
        } else if (flag != "--window-size" || !ParseWindowSize(value, options.window)) {
            return false;
        }
    }
    return argc % 2 == 1;
}

// The recording ends with the program, also when the game quits from inside a frame.
InputRecorder Recorder;
void CloseRecording() { Recorder.Close(); }

// What the game read in the frame just run: the kit's state does not change
// until the next frame pumps the window's messages.
void RecordFrameInput() {
    std::uint8_t keys[256];
    kit::ReadKeyboard(keys);
    Recorder.RecordFrame(keys, kit::ReadPad(1));
}

}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    if (!ParseGameOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const auto seed =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    kit::SeedRandom(seed);
    kit::SetWindowOptions(options.window);
    if (!options.recordPath.empty()) {
        if (!Recorder.Open(options.recordPath, seed)) {
            std::fprintf(stderr, "frostline: cannot write %s\n", options.recordPath.c_str());
            return 2;
        }
        std::atexit(CloseRecording);
    }
    if (StartProgram() != 0) {
        return -1;
    }
    while (RunOneFrame()) {
        RecordFrameInput();
    }
    kit::EndPlatform();
    return 0;
}
