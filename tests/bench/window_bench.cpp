// What a player feels in the window: the cost of a music change on the frame
// thread, and the time from start to the first presented frame of the whole
// program (the simulator, which boots exactly as the game does).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/kit.hpp"

extern char** environ;

namespace {

std::filesystem::path BuildDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// The frame thread's part of a music swap, as the music machine does it: stop
// and free the old piece, load the new one, set its loop point, volume, start.
void BM_MusicChange(benchmark::State& state) {
    kit::SetHeadless({true, ""});
    kit::SetDataDirectory((BuildDir() / "dat").string());
    kit::InitPlatform();
    const char* pieces[] = {"dat/bgm/stg_0.ogg", "dat/bgm/boss_0.ogg", "dat/bgm/lmt_0.ogg"};
    kit::SoundHandle music = -1;
    int next = 0;
    for (auto _ : state) {
        kit::StopSound(music);
        kit::DeleteHandle(music);
        music = kit::LoadSound(pieces[next], 3);
        kit::SetSoundVolume(255, music);
        kit::SetSoundLoopPoint(6159, music);
        kit::PlaySound(music, kit::PlayLoop, true);
        next = (next + 1) % 3;
        state.PauseTiming();
        kit::PresentFrame();  // one frame of play mixes the new piece
        state.ResumeTiming();
    }
    kit::EndPlatform();
}
BENCHMARK(BM_MusicChange)->Unit(benchmark::kMillisecond)->Iterations(12);

// The whole process: start, boot frame (every picture, sound and list), one
// more frame, shutdown.
void BM_BootProcess(benchmark::State& state) {
    const std::string sim = (BuildDir() / "frostline-sim").string();
    const std::string data = (BuildDir() / "dat").string();
    for (auto _ : state) {
        const char* argv[] = {sim.c_str(), "--data", data.c_str(), "--frames", "2", nullptr};
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, sim.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start frostline-sim");
            break;
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(pid, &status, 0);
    }
}
BENCHMARK(BM_BootProcess)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
