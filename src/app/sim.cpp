// frostline-sim: the real game, headless, as fast as the machine allows.
// Scripted input, optional level warp, screenshots, mixed audio and a JSON report.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <tuple>
#include <sstream>

#include <unistd.h>

#include "app/sim_inputs.hpp"
#include "app/sim_options.hpp"
#include "app/sim_random_input.hpp"
#include "app/sim_report.hpp"
#include "audio/music.hpp"
#include "game/frame_loop.hpp"
#include "game/frame_timer.hpp"
#include "game/frame_probe.hpp"
#include "game/stage_warp.hpp"
#include "core/game_state.hpp"
#include "core/input_script.hpp"
#include "core/program_version.hpp"
#include "frontend/stage_select_state.hpp"
#include "platform/kit.hpp"

namespace {
constexpr int kExitUntilSceneMissed = 3;

// Times every frame for the report: the spread of the update and drawing
// times, in memory that stays the same however long the run.
class SpreadTimer : public FrameTimer {
public:
    SpreadTimer() : FrameTimer(false) {}
    void DispatchEnd() override {
        FrameTimer::DispatchEnd();
        updateMs.Add(lastUpdateMs);
        if (lastDrawMs > 0) drawMs.Add(lastDrawMs);
    }
    TimeSpread updateMs;
    TimeSpread drawMs;
};

// What the run has done so far, for the report at the end (also when the game
// ends the process itself through the exit scene).
struct SimRun {
    SimOptions options;
    InputScript script;
    InputRecorder recorder;
    SpreadTimer timer;
    long long frames = 0;
    bool untilSceneReached = false;
    bool finished = false;
    long long residentKbAfterMinute = -1;  // soak runs: memory after the first 3600 frames
    long long residentKbLastFrame = -1;    // soak runs: memory after the last frame, before shutdown
    std::FILE* trace = nullptr;            // --trace: one line per frame
    std::FILE* pixelTrace = nullptr;       // --pixel-trace: one line per frame
    std::FILE* memoryLog = nullptr;        // --memory-log: one line per area start
    std::FILE* timingLog = nullptr;        // --timing-log: one line per frame
};
SimRun Run;

constexpr int kExitUsage = 2;
constexpr int kExitMissingInput = 1;

// A script that cannot be read is a missing input (1); one that does not parse, a usage error (2).
int ReadScript(const std::string& path, InputScript& script, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "--script " + path + ": cannot read the file";
        return kExitMissingInput;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!ParseInputScript(text.str(), script, error)) {
        error = path + ": " + error;
        return kExitUsage;
    }
    return 0;
}

// Starts conversation file S_P as the story reaches it: its loading scene, with
// the music machine ready to swap to the conversation (or ending) piece.
void WarpToTalk(int stage, int part) {
    constexpr int kLoadScene[] = {SceneLoadTalk1, SceneLoadTalk2, SceneLoadTalk3, SceneLoadTalk4};
    StageIndex = stage;
    StageSelectPlay = 0;
    MusicState = part == 4 ? MusicAwaitEnding : MusicFree;
    SceneId = kLoadScene[part - 1];
    UpdateMusic();
}

// The next area of a soak's round: a stage's main area, its boss area, then the next stage.
void NextSoakArea(int& stage, int& area) {
    if (area == 0) {
        area = 1;
    } else {
        area = 0;
        stage = stage % 6 + 1;
    }
}

long long ResidentKb() {
    long long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return -1;
    const int read = std::fscanf(statm, "%lld %lld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

void SaveShots(long long frame) {
    for (const ShotRequest& shot : Run.options.shots) {
        if (shot.frame == frame && kit::SaveScreenPng(shot.path.c_str()) != 0) {
            std::fprintf(stderr, "frostline-sim: cannot write %s\n", shot.path.c_str());
        }
    }
}

int ExitStatus() {
    return Run.options.untilScene >= 0 && !Run.untilSceneReached ? kExitUntilSceneMissed : 0;
}

void PrintReport() {
    if (Run.options.report) {
        std::string report = BuildReport(Run.frames, Run.timer.updateMs, Run.timer.drawMs);
        if (Run.options.randomInput) {
            report.insert(report.size() - 1,
                          ",\"memory\":{\"resident_kb_after_minute\":" +
                              std::to_string(Run.residentKbAfterMinute) +
                              ",\"resident_kb\":" + std::to_string(Run.residentKbLastFrame) + "}");
        }
        std::printf("%s\n", report.c_str());
    }
    std::fflush(stdout);
}

// The exit scene ends the process from inside the frame: report from here.
void FinishAtExit() {
    Run.recorder.Close();
    RemoveTemporarySaves();
    for (std::FILE** file : {&Run.trace, &Run.pixelTrace, &Run.memoryLog, &Run.timingLog}) {
        if (*file != nullptr) std::fclose(*file);
        *file = nullptr;
    }
    if (Run.finished) return;
    Run.finished = true;
    PrintReport();
    if (ExitStatus() != 0) std::_Exit(ExitStatus());
}

// The first frame of an area's play, whether reached by play, a warp or a
// restart after a death (coming back from the pause menu is not a start).
bool AreaStarted(int previousScene) {
    const bool playing = SceneId == SceneStagePlay || SceneId == SceneBossFight;
    return playing && previousScene != SceneId && previousScene != ScenePausedStage &&
           previousScene != ScenePausedBoss;
}

// A soak (--warp-every) goes round every stage area: it warps on when its time in an
// area is up and whenever the game falls back to the opening or is about to quit.
bool SoakWarpDue(long long frame, long long lastWarp) {
    return Run.options.warpEvery > 0 &&
           (frame - lastWarp >= Run.options.warpEvery || SceneId == SceneOpening || SceneId == SceneExit);
}

void RunFrames() {
    const SimOptions& options = Run.options;
    int warpStage = options.stage != 0 ? options.stage : 1;
    int warpArea = options.area;
    bool warpPending = options.stage != 0 || options.talkStage >= 0 || options.warpEvery > 0;
    long long lastWarp = 0;
    RandomInput masher(options.randomSeed);
    int previousScene = SceneId;
    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        std::uint8_t keys[256];
        int padMask = 0;
        if (options.randomInput) {
            masher.NextFrame(keys);
        } else {
            ScriptedInputAt(Run.script, static_cast<int>(std::min<long long>(frame, 2147483647)), keys, padMask);
        }
        kit::SetScriptedInput(keys, padMask);
        Run.frames = frame + 1;
        if (!RunOneFrame()) {
            Run.frames = frame;
            return;
        }
        Run.recorder.RecordFrame(keys, padMask);
        if (Run.trace != nullptr) WriteTraceLine(Run.trace, frame);
        if (Run.pixelTrace != nullptr) {
            std::fprintf(Run.pixelTrace, "%lld %016" PRIx64 "\n", frame, kit::ScreenPixelHash());
        }
        if (Run.timingLog != nullptr) {
            std::fprintf(Run.timingLog, "%lld %.4f %.4f\n", frame, Run.timer.lastUpdateMs, Run.timer.lastDrawMs);
        }
        SaveShots(frame);
        if (options.randomInput) Run.residentKbLastFrame = ResidentKb();
        if (frame == 3600) Run.residentKbAfterMinute = Run.residentKbLastFrame;
        if (Run.memoryLog != nullptr && AreaStarted(previousScene)) {
            std::fprintf(Run.memoryLog, "%lld %d %d %lld\n", frame, StageIndex + 1,
                         SceneId == SceneBossFight ? 1 : 0, ResidentKb());
        }
        previousScene = SceneId;
        if (warpPending && SceneId == SceneOpening) {
            if (options.talkStage >= 0) {
                WarpToTalk(options.talkStage, options.talkPart);
            } else {
                WarpToStage(warpStage, warpArea);
            }
            warpPending = false;
            lastWarp = frame;
        } else if (!warpPending && SoakWarpDue(frame, lastWarp)) {
            NextSoakArea(warpStage, warpArea);
            WarpToStage(warpStage, warpArea);
            lastWarp = frame;
        }
        if (SceneId == Run.options.untilScene && frame > Run.options.untilAfter) {
            Run.untilSceneReached = true;
            return;
        }
    }
}
// Opens --record and the per-frame and per-area logs; false with the reason in error.
bool OpenOutputs(std::string& error) {
    if (!Run.options.recordPath.empty() && !Run.recorder.Open(Run.options.recordPath, Run.options.seed)) {
        error = "--record " + Run.options.recordPath + ": cannot write the file";
        return false;
    }
    for (auto [flag, path, file] : {std::tuple{"--trace", &Run.options.tracePath, &Run.trace},
                                    std::tuple{"--pixel-trace", &Run.options.pixelTracePath, &Run.pixelTrace},
                                    std::tuple{"--memory-log", &Run.options.memoryLogPath, &Run.memoryLog},
                                    std::tuple{"--timing-log", &Run.options.timingLogPath, &Run.timingLog}}) {
        if (path->empty()) continue;
        *file = std::fopen(path->c_str(), "w");
        if (*file == nullptr) {
            error = std::string(flag) + " " + *path + ": cannot write the file";
            return false;
        }
    }
    return true;
}

int Fail(int status, const std::string& error) {
    std::fprintf(stderr, "frostline-sim: %s\n", error.c_str());
    if (status == kExitUsage) std::fputs(kSimUsage, stderr);
    return status;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!ParseSimOptions(argc, argv, Run.options, error)) return Fail(kExitUsage, error);
    if (Run.options.help || Run.options.version) {
        std::fputs(Run.options.help ? kSimUsage : ProgramVersion(), stdout);
        if (Run.options.version) std::fputc('\n', stdout);
        return 0;
    }
    if (!Run.options.scriptPath.empty()) {
        const int status = ReadScript(Run.options.scriptPath, Run.script, error);
        if (status != 0) return Fail(status, error);
    }
    // A recorded play replays with its own seed and length unless told otherwise.
    if (Run.script.hasSeed && !Run.options.seedGiven) Run.options.seed = Run.script.seed;
    if (Run.script.frames >= 0 && Run.options.frames < 0) Run.options.frames = Run.script.frames;
    if (!kit::FindDataTree(Run.options.dataDir, error) || !CheckNamedFiles(Run.options, error) ||
        !OpenOutputs(error)) {
        return Fail(kExitMissingInput, error);
    }
    if (!PrepareSaveFolder(Run.options, error)) {
        RemoveTemporarySaves();
        return Fail(kExitMissingInput, error);
    }
    std::atexit(FinishAtExit);
    kit::SetHeadless({true, Run.options.audioOutPath});
    kit::SetLanguage(Run.options.language);
    kit::SeedRandom(Run.options.seed);
    ActiveFrameProbe = &Run.timer;

    if (StartProgram() != 0) {
        std::fprintf(stderr, "frostline-sim: the platform failed to start\n");
        Run.finished = true;
        return -1;
    }
    RunFrames();
    Run.recorder.Close();
    kit::EndPlatform();
    Run.finished = true;
    PrintReport();
    RemoveTemporarySaves();
    return ExitStatus();
}
