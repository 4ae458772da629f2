// Where the data tree is found: a named folder, the environment, the build
// folder beside the program, the install tree around the program, or the
// folder fixed when the program was built.
#include <cstdlib>
#include <filesystem>

#include "platform/files/kit_files.hpp"
#include "platform/kit_state.hpp"

// The install layout, set by the build (relative to the install prefix, but
// the fixed folder): the folders programs are installed into, separated by
// ':', and the data tree's folder.
#ifndef FROSTLINE_INSTALL_PROGRAM_DIRS
#define FROSTLINE_INSTALL_PROGRAM_DIRS "bin"
#endif
#ifndef FROSTLINE_INSTALL_DATA_DIR
#define FROSTLINE_INSTALL_DATA_DIR "share/frostline/dat"
#endif
#ifndef FROSTLINE_FIXED_DATA_DIR
#define FROSTLINE_FIXED_DATA_DIR "/usr/local/share/frostline/dat"
#endif

namespace kit {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The install tree's data folder, when the program sits in one of the install
// tree's program folders; empty otherwise.
std::string InstallTreeDataDirectory(const std::string& programDir) {
    const std::string dirs = FROSTLINE_INSTALL_PROGRAM_DIRS;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string suffix = "/" + dirs.substr(start, end - start);
        if (EndsWith(programDir, suffix)) {
            return programDir.substr(0, programDir.size() - suffix.size()) + "/" + FROSTLINE_INSTALL_DATA_DIR;
        }
        start = end + 1;
    }
    return {};
}

const char* const kBesideProgram = "dat/ beside the program";

std::string NotFoundMessage(const std::vector<DataPlace>& places) {
    std::string message = std::string("no data tree found (a data tree holds ") + kDataTreeMark + "). Looked in:\n";
    for (const DataPlace& place : places) message += "  " + place.dir + "  (" + place.what + ")\n";
    message +=
        "To fix it: reinstall frostline, or build the data tree in the source folder (make play),\n"
        "or name the data folder with --data DIR or the environment variable FROSTLINE_DATA.";
    return message;
}

}  // namespace

bool HoldsDataTree(const std::string& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(dir) / kDataTreeMark, error);
}

std::vector<DataPlace> DataSearchPlaces() {
    std::vector<DataPlace> places;
    const char* environment = std::getenv("FROSTLINE_DATA");
    if (environment != nullptr && environment[0] != '\0') places.push_back({environment, "FROSTLINE_DATA"});
    const std::string programDir = detail::ExecutableDirectory();
    places.push_back({programDir + "/dat", kBesideProgram});
    const std::string installed = InstallTreeDataDirectory(programDir);
    if (!installed.empty()) places.push_back({installed, "the install tree around the program"});
    if (installed != FROSTLINE_FIXED_DATA_DIR) {
        places.push_back({FROSTLINE_FIXED_DATA_DIR, "the data folder set when frostline was built"});
    }
    return places;
}

bool FindDataTree(const std::string& named, std::string& problem) {
    if (!named.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(named, error)) {
            problem = "--data " + named + ": no such folder";
            return false;
        }
        if (!HoldsDataTree(named)) {
            problem = "--data " + named + ": not a data tree (it has no " + std::string(kDataTreeMark) + ")";
            return false;
        }
        SetDataDirectory(named);
        SetListsInDataTree(false);
        return true;
    }
    const std::vector<DataPlace> places = DataSearchPlaces();
    for (const DataPlace& place : places) {
        if (!HoldsDataTree(place.dir)) continue;
        SetDataDirectory(place.dir);
        SetListsInDataTree(place.what == kBesideProgram);
        return true;
    }
    problem = NotFoundMessage(places);
    return false;
}

}  // namespace kit
