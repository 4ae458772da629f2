/*
 * Turns the simulator's command line into a SimOptions, or stops at the first mistake with a
 * one-line reason. ParseSimOptions walks the arguments once, handing plain numbers to ParseInteger
 * and the two compound values to ParseShot and ParseTalk. Rules that tie flags together are
 * checked after the walk, so the flags may come in any order. A false return can leave options
 * partly filled.
 */
#include "app/sim_options.hpp"

#include <cerrno>
#include <cstdlib>

#include "frontend/language.hpp"

const char* const kSimUsage =
    "usage: frostline-sim [--data DIR] [--save-dir DIR] [--seed N] [--frames N] [--script FILE]\n"
    "                     [--until-scene S [--until-after FRAME]] [--stage N [--area A] | --talk S_P] [--shot FRAME:FILE.png]...\n"
    "                     [--audio-out FILE.wav] [--record FILE] [--trace FILE]\n"
    "                     [--pixel-trace FILE] [--memory-log FILE] [--timing-log FILE] [--report]\n"
    "                     [--random-input SEED] [--warp-every FRAMES] [--lang ja|en] [--help] [--version]\n";

namespace {
// Reads a whole decimal number within low..high, both included; out is left alone on failure. Text
// after the digits is refused, so 12x is no number.
bool ParseInteger(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty()) return false;
    // strtoll reports overflow through errno but never clears it, so an older error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

bool ParseShot(const std::string& text, ShotRequest& shot) {
    const size_t colon = text.find(':');
    long long frame = 0;
    // Splits at the first colon, so later ones stay in the path: 120:a:b.png is frame 120 and file
    // a:b.png. An empty path is refused here, an empty frame by ParseInteger.
    if (colon == std::string::npos || colon + 1 == text.size() ||
        !ParseInteger(text.substr(0, colon), 0, 2147483647, frame)) {
        return false;
    }
    shot.frame = static_cast<int>(frame);
    shot.path = text.substr(colon + 1);
    return true;
}
// "S_P": the stage index 0..6 and the part 1..4 of a conversation file.
bool ParseTalk(const std::string& text, SimOptions& options) {
    long long stage = 0;
    long long part = 0;
    const size_t underscore = text.find('_');
    // Both halves must pass before options changes. 3_2 gives stage 3, part 2; in 3_2_1 the second
    // half is 2_1, which ParseInteger refuses.
    if (underscore == std::string::npos || !ParseInteger(text.substr(0, underscore), 0, 6, stage) ||
        !ParseInteger(text.substr(underscore + 1), 1, 4, part)) {
        return false;
    }
    options.talkStage = static_cast<int>(stage);
    options.talkPart = static_cast<int>(part);
    return true;
}

// Used only to word the error when a flag comes last with nothing after it. A flag handled below
// but absent from this list would then be called unknown, so the two must stay in step.
bool TakesValue(const std::string& flag) {
    for (const char* known : {"--data", "--save-dir", "--seed", "--frames", "--script", "--until-after",
                              "--until-scene", "--stage", "--area", "--talk", "--shot", "--random-input",
                              "--warp-every", "--audio-out", "--record", "--trace", "--pixel-trace", "--lang", "--memory-log",
                              "--timing-log"}) {
        if (flag == known) return true;
    }
    return false;
}
}  // namespace

bool ParseSimOptions(int argc, char** argv, SimOptions& options, std::string& error) {
    bool areaGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--report" || flag == "--help" || flag == "--version") {
            (flag == "--report" ? options.report : flag == "--help" ? options.help : options.version) = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = (TakesValue(flag) ? "missing value after " : "unknown argument ") + flag;
            return false;
        }
        const std::string value = argv[++i];
        long long number = 0;
        bool ok = true;
        if (flag == "--data") {
            options.dataDir = value;
        } else if (flag == "--save-dir") {
            options.saveDir = value;
        } else if (flag == "--seed") {
            // The upper limit is the largest 32-bit unsigned value, so the cast loses nothing. On
            // a bad value number stays 0 and ok ends the parse below.
            ok = ParseInteger(value, 0, 4294967295LL, number);
            options.seed = static_cast<std::uint32_t>(number);
            options.seedGiven = true;
        } else if (flag == "--frames") {
            ok = ParseInteger(value, 0, 1LL << 40, number);
            options.frames = number;
        } else if (flag == "--script") {
            options.scriptPath = value;
        } else if (flag == "--until-after") {
            ok = ParseInteger(value, 0, 1LL << 40, number);
            // The frame loop compares with greater-than: after 100, frame 101 is the first that
            // can end the run.
            options.untilAfter = number;
        } else if (flag == "--until-scene") {
            ok = ParseInteger(value, 0, 2147483647, number);
            options.untilScene = static_cast<int>(number);
        } else if (flag == "--stage") {
            ok = ParseInteger(value, 1, 6, number);
            options.stage = static_cast<int>(number);
        } else if (flag == "--area") {
            ok = ParseInteger(value, 0, 1, number);
            options.area = static_cast<int>(number);
            areaGiven = true;
        } else if (flag == "--talk") {
            ok = ParseTalk(value, options);
        } else if (flag == "--shot") {
            ShotRequest shot;
            ok = ParseShot(value, shot);
            // Shots add up when the flag is repeated, where the other flags keep the last value.
            options.shots.push_back(shot);
        } else if (flag == "--random-input") {
            ok = ParseInteger(value, 0, 4294967295LL, number);
            options.randomInput = true;
            options.randomSeed = static_cast<std::uint32_t>(number);
        } else if (flag == "--warp-every") {
            ok = ParseInteger(value, 1, 1LL << 40, number);
            options.warpEvery = number;
        } else if (flag == "--audio-out") {
            options.audioOutPath = value;
        } else if (flag == "--record") {
            options.recordPath = value;
        } else if (flag == "--trace") {
            options.tracePath = value;
        } else if (flag == "--pixel-trace") {
            options.pixelTracePath = value;
        } else if (flag == "--lang") {
            ok = IsLanguageName(value);
            options.language = value;
        } else if (flag == "--memory-log") {
            options.memoryLogPath = value;
        } else if (flag == "--timing-log") {
            options.timingLogPath = value;
        } else {
            error = "unknown argument " + flag;
            return false;
        }
        if (!ok) {
            error = "bad value '" + value + "' for " + flag;
            return false;
        }
    }
    // Stage index 0 is a valid --talk, so unset is negative there, while --stage starts at 1 and
    // can use 0 for unset.
    if (options.talkStage >= 0 && options.stage != 0) {
        error = "--talk and --stage do not go together";
        return false;
    }
    if (options.randomInput && !options.scriptPath.empty()) {
        error = "--random-input and --script do not go together";
        return false;
    }
    // Area 0 is also a value the flag takes, so only areaGiven can tell --area 0 from no flag.
    if (areaGiven && options.stage == 0) {
        error = "--area needs --stage";
        return false;
    }
    return true;
}
