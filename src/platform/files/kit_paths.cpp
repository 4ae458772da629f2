// The data directory and the mapping of "dat/..." paths onto it.
#include <unistd.h>

#include <climits>

#include "platform/files/kit_files.hpp"
#include "platform/kit_state.hpp"

namespace kit {
namespace detail {

std::string ExecutableDirectory() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    std::string path(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace detail

void SetDataDirectory(const std::string& dir) { detail::State().dataDir = dir; }

std::string ResolvePath(const char* path) {
    if (path == nullptr) return {};
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';  // the game's paths may use either separator
    if (p.rfind("dat/", 0) != 0) return p;
    std::string& dir = detail::State().dataDir;
    if (dir.empty()) dir = detail::ExecutableDirectory() + "/dat";
    return dir + p.substr(3);
}

int LoadFailureCount() { return detail::State().loadFailures; }

}  // namespace kit
