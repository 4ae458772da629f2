/*
 * Checks the simulator's output paths and conversation file before the game starts, and sets up
 * the run's save folder. The main program calls CheckNamedFiles first, so a bad path ends the run
 * before PrepareSaveFolder has made anything. Both return false with the reason in error.
 * TemporarySaves links PrepareSaveFolder to RemoveTemporarySaves: it holds a path only while a
 * folder made here waits to be deleted.
 */
#include "app/sim_inputs.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/kit.hpp"

namespace {
namespace fs = std::filesystem;

std::string TemporarySaves;  // the temporary save folder of a run without --save-dir

// The conversation file --talk S_P names, in the data tree.
std::string TalkFile(const SimOptions& options) {
    return "dat/adv/" + std::to_string(options.talkStage) + "_" + std::to_string(options.talkPart) + ".csv";
}
}  // namespace

bool CanWriteFile(const std::string& path, std::string& why) {
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    if (fs::is_directory(file, error)) {
        why = "it is a folder";
        return false;
    }
    if (!fs::is_directory(folder, error)) {
        why = "no folder " + folder.string();
        return false;
    }
    const bool exists = fs::exists(file, error);
    // A file already there is tested itself; for a new one the folder must take it. With out/a.png
    // absent, out is tested. Nothing is created or truncated by the test.
    if (::access(exists ? path.c_str() : folder.c_str(), W_OK) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

bool CheckNamedFiles(const SimOptions& options, std::string& error) {
    std::string why;
    for (const ShotRequest& shot : options.shots) {
        if (!CanWriteFile(shot.path, why)) {
            error = "--shot " + shot.path + ": cannot write: " + why;
            return false;
        }
    }
    if (!options.audioOutPath.empty() && !CanWriteFile(options.audioOutPath, why)) {
        error = "--audio-out " + options.audioOutPath + ": cannot write: " + why;
        return false;
    }
    if (options.talkStage >= 0) {
        const std::string talk = kit::ResolvePath(TalkFile(options).c_str());
        std::error_code ignored;
        if (!fs::is_regular_file(talk, ignored)) {
            error = "--talk " + std::to_string(options.talkStage) + "_" + std::to_string(options.talkPart) +
                    ": no conversation file " + talk;
            return false;
        }
    }
    return true;
}

bool PrepareSaveFolder(const SimOptions& options, std::string& error) {
    std::string folder = options.saveDir;
    if (folder.empty()) {
        std::error_code ignored;
        // mkdtemp replaces the six X in place, so pattern holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path(ignored) / "frostline-sim-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            error = "cannot make a temporary save folder " + pattern + ": " + std::strerror(errno);
            return false;
        }
        // Recorded before the later steps, so that a failure in them still leaves
        // RemoveTemporarySaves a path to delete. A --save-dir folder is never stored here and so
        // outlives the run.
        folder = TemporarySaves = pattern;
    } else {
        std::error_code made;
        fs::create_directories(folder, made);
        if (made || !fs::is_directory(folder, made)) {
            error = "--save-dir " + folder + ": cannot make the folder";
            return false;
        }
    }
    kit::SetSaveDirectory(folder);
    kit::SetListsInDataTree(false);
    if (kit::SeedSaveDirectory() != 0) {
        error = "--save-dir " + folder + ": cannot copy the data tree's lists into it";
        return false;
    }
    return true;
}

void RemoveTemporarySaves() {
    if (TemporarySaves.empty()) return;
    std::error_code ignored;
    fs::remove_all(TemporarySaves, ignored);
    // Cleared so that a second call, from the exit handler after a normal end, does nothing.
    TemporarySaves.clear();
}
