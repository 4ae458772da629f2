// frostline: the game.
//
// Command line (none of it is kept in the saved settings):
//   --data DIR            the data tree (default: searched, see kit::DataSearchPlaces)
//   --record FILE         write the play's input as a replay script for frostline-sim
//   --seed N              the random seed (default: from the clock)
//   --vsync auto|on|off   tie frames to the display (auto: only on a display near 60 Hz)
//   --integer-scale on|off  whole-number scaling when the window has room (default off)
//   --present auto|texture|surface  how frames reach the window (auto: the window
//                         surface where the window's renderer would draw with the CPU)
//   --window-size WxH     the window's first size (default 800x600)
//   --lang ja|en          the language of the game's words (default: the one
//                         chosen on the title, else the locale's)
//   --stage N [--area A]  start in stage N's (1..6) main area (A 0, the default)
//                         or boss area (A 1), as a story game reaches it: for
//                         practice, and to replay the simulator's area scripts
//   --help, --version
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_browser.hpp"
#include "core/game_state.hpp"
#include "core/input_script.hpp"
#include "core/program_version.hpp"
#include "frontend/language.hpp"
#include "game/frame_loop.hpp"
#include "game/stage_warp.hpp"
#include "platform/kit.hpp"

namespace {

const char* const kUsage =
    "usage: frostline [--data DIR] [--record FILE] [--seed N] [--vsync auto|on|off] [--integer-scale on|off]\n"
    "                 [--present auto|texture|surface] [--window-size WxH] [--lang ja|en]\n"
    "                 [--stage N [--area A]] [--help] [--version]\n";

struct GameOptions {
    std::string dataDir;
    std::string recordPath;
    std::string language;  // empty: the saved choice, else the locale's
    bool seedGiven = false;
    std::uint32_t seed = 0;
    kit::WindowOptions window;
    int stage = 0;  // 1..6 to start in that stage, 0 for the opening
    int area = 0;   // with stage: 0 main area, 1 boss area
    bool areaGiven = false;
    bool help = false;
    bool version = false;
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

// Reads one flag and its value; false when the value is not one the flag takes.
bool ParseValue(const std::string& flag, const std::string& value, GameOptions& options) {
    if (flag == "--data") {
        options.dataDir = value;
    } else if (flag == "--record") {
        options.recordPath = value;
    } else if (flag == "--seed") {
        char* end = nullptr;
        const unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
        if (value.empty() || value[0] == '-' || *end != '\0' || seed > UINT32_MAX) return false;
        options.seed = static_cast<std::uint32_t>(seed);
        options.seedGiven = true;
    } else if (flag == "--vsync" && (value == "auto" || value == "on" || value == "off")) {
        options.window.vsync = value == "auto" ? kit::WindowOptions::VsyncAuto
                               : value == "on" ? kit::WindowOptions::VsyncOn
                                               : kit::WindowOptions::VsyncOff;
    } else if (flag == "--integer-scale" && (value == "on" || value == "off")) {
        options.window.integerScale = value == "on";
    } else if (flag == "--stage" && value.size() == 1 && value[0] >= '1' && value[0] <= '6') {
        options.stage = value[0] - '0';
    } else if (flag == "--area" && (value == "0" || value == "1")) {
        options.area = value == "1" ? 1 : 0;
        options.areaGiven = true;
    } else if (flag == "--lang" && IsLanguageName(value)) {
        options.language = value;
    } else if (flag == "--present" && (value == "auto" || value == "texture" || value == "surface")) {
        options.window.present = value == "auto"      ? kit::WindowOptions::PresentAuto
                                 : value == "texture" ? kit::WindowOptions::PresentTexture
                                                      : kit::WindowOptions::PresentSurface;
    } else {
        return flag == "--window-size" && ParseWindowSize(value, options.window);
    }
    return true;
}

// False with a one-line reason in error when the command line is not understood.
bool ParseGameOptions(int argc, char** argv, GameOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "--version") {
            (flag == "--help" ? options.help : options.version) = true;
            continue;
        }
        if (flag != "--data" && flag != "--record" && flag != "--seed" && flag != "--vsync" &&
            flag != "--integer-scale" && flag != "--window-size" && flag != "--lang" && flag != "--present" &&
            flag != "--stage" && flag != "--area") {
            error = "unknown argument " + flag;
            return false;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + flag;
            return false;
        }
        const std::string value = argv[++i];
        if (!ParseValue(flag, value, options)) {
            error = "bad value '" + value + "' for " + flag;
            return false;
        }
    }
    if (options.areaGiven && options.stage == 0) {
        error = "--area needs --stage";
        return false;
    }
    return true;
}

// No data tree: say where it was looked for, in a message box and on standard error.
int ReportMissingData(const std::string& problem) {
    std::fprintf(stderr, "frostline: %s\n", problem.c_str());
    kit::ShowMessageOk(("frostline cannot start: " + problem).c_str(), "frostline");
    return 1;
}

// The recording ends with the program, also when the game quits from inside a frame.
InputRecorder Recorder;
void CloseRecording() { Recorder.Close(); }

// The stage area to start in (--stage), until the warp.
int WarpStage = 0;
int WarpArea = 0;

// After each frame: what the game read in it (the kit's state does not change
// until the next frame pumps the window's messages), then the --stage warp once
// the boot has reached the opening, as the simulator warps.
void AfterFrame() {
    std::uint8_t keys[256];
    kit::ReadKeyboard(keys);
    Recorder.RecordFrame(keys, kit::ReadPad(1));
    if (WarpStage != 0 && SceneId == SceneOpening) {
        WarpToStage(WarpStage, WarpArea);
        WarpStage = 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    std::string error;
    if (!ParseGameOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "frostline: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options.help || options.version) {
        std::fputs(options.help ? kUsage : ProgramVersion(), stdout);
        if (options.version) std::fputc('\n', stdout);
        return 0;
    }
    if (!kit::FindDataTree(options.dataDir, error)) return ReportMissingData(error);
    const auto seed = options.seedGiven ? options.seed
                                        : static_cast<std::uint32_t>(
                                              std::chrono::system_clock::now().time_since_epoch().count());
    kit::SeedRandom(seed);
    kit::SetWindowOptions(options.window);
    kit::SetLanguage(StartLanguage(options.language));
    WarpStage = options.stage;
    WarpArea = options.area;
    if (!options.recordPath.empty()) {
        if (!Recorder.Open(options.recordPath, seed)) {
            std::fprintf(stderr, "frostline: --record %s: cannot write the file\n", options.recordPath.c_str());
            return 1;
        }
        std::atexit(CloseRecording);
    }
    if (StartProgram() != 0) {
        return -1;
    }
#ifdef __EMSCRIPTEN__
    RunFramesInBrowser(AfterFrame, CloseRecording);
#else
    while (RunOneFrame()) {
        AfterFrame();
    }
    kit::EndPlatform();
    return 0;
#endif
}
