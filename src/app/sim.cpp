// frostline-sim: the real game, headless, as fast as the machine allows.
// Scripted input, optional level warp, screenshots, mixed audio and a JSON report.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/sim_options.hpp"
#include "app/sim_report.hpp"
#include "audio/music.hpp"
#include "game/frame_loop.hpp"
#include "game/frame_probe.hpp"
#include "core/game_state.hpp"
#include "core/input_script.hpp"
#include "frontend/stage_select_state.hpp"
#include "platform/kit.hpp"

namespace {
constexpr int kExitUntilSceneMissed = 3;

// What the run has done so far, for the report at the end (also when the game
// ends the process itself through the exit scene).
struct SimRun {
    SimOptions options;
    InputScript script;
    InputRecorder recorder;
    FrameTimer timer;
    long long frames = 0;
    bool untilSceneReached = false;
    bool finished = false;
};
SimRun Run;

bool ReadScript(const std::string& path, InputScript& script, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read script " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!ParseInputScript(text.str(), script, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Starts the chosen stage as a story game reaches it, once the new-game reset has run.
// A menu that writes the next scene is followed by the frame tail's music step in the
// same frame; the warp does the same, so the stage or boss piece is loaded as in play.
void WarpToStage(int stage, int area) {
    StageIndex = stage - 1;
    StageSelectPlay = 0;
    if (area == 0) {
        MusicState = MusicFree;
        SceneId = SceneStageStart;
    } else {
        MusicState = MusicAwaitBoss;
        SceneId = SceneBossStart;
    }
    UpdateMusic();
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
        std::printf("%s\n", BuildReport(Run.frames, Run.timer).c_str());
    }
    std::fflush(stdout);
}

// The exit scene ends the process from inside the frame: report from here.
void FinishAtExit() {
    Run.recorder.Close();
    if (Run.finished) return;
    Run.finished = true;
    PrintReport();
    if (ExitStatus() != 0) std::_Exit(ExitStatus());
}

void RunFrames() {
    bool warpPending = Run.options.stage != 0;
    for (long long frame = 0; Run.options.frames < 0 || frame < Run.options.frames; ++frame) {
        std::uint8_t keys[256];
        int padMask = 0;
        ScriptedInputAt(Run.script, static_cast<int>(std::min<long long>(frame, 2147483647)), keys, padMask);
        kit::SetScriptedInput(keys, padMask);
        Run.frames = frame + 1;
        if (!RunOneFrame()) {
            Run.frames = frame;
            return;
        }
        Run.recorder.RecordFrame(keys, padMask);
        SaveShots(frame);
        if (warpPending && SceneId == SceneOpening) {
            WarpToStage(Run.options.stage, Run.options.area);
            warpPending = false;
        }
        if (SceneId == Run.options.untilScene) {
            Run.untilSceneReached = true;
            return;
        }
    }
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!ParseSimOptions(argc, argv, Run.options, error) ||
        (!Run.options.scriptPath.empty() && !ReadScript(Run.options.scriptPath, Run.script, error))) {
        std::fprintf(stderr, "frostline-sim: %s\n%s", error.c_str(), kSimUsage);
        return 2;
    }
    // A recorded play replays with its own seed and length unless told otherwise.
    if (Run.script.hasSeed && !Run.options.seedGiven) Run.options.seed = Run.script.seed;
    if (Run.script.frames >= 0 && Run.options.frames < 0) Run.options.frames = Run.script.frames;
    if (!Run.options.recordPath.empty() && !Run.recorder.Open(Run.options.recordPath, Run.options.seed)) {
        std::fprintf(stderr, "frostline-sim: cannot write %s\n", Run.options.recordPath.c_str());
        return 2;
    }
    kit::SetHeadless({true, Run.options.audioOutPath});
    if (!Run.options.dataDir.empty()) kit::SetDataDirectory(Run.options.dataDir);
    kit::SeedRandom(Run.options.seed);
    ActiveFrameProbe = &Run.timer;
    std::atexit(FinishAtExit);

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
    return ExitStatus();
}
