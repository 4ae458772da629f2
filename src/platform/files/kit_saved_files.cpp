// The saved lists: where they are read from and how they are written.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/kit_state.hpp"

namespace kit {
namespace {

// "dat/list/rank.lst" -> "list/rank.lst"; empty for a path outside the data tree.
std::string InsideDataTree(const char* datPath) {
    if (datPath == nullptr) return {};
    std::string p(datPath);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p.rfind("dat/", 0) == 0 ? p.substr(4) : std::string();
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Writes bytes to a temporary file beside path, flushes it to the disk and
// renames it over path. Nothing is left behind on failure.
bool WriteAtomically(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

// In a browser the save folder is the page's persistent storage (IndexedDB),
// loaded before the game starts (app/browser_start.js); what is written is
// copied back at once.
bool Persist(bool written) {
#ifdef __EMSCRIPTEN__
    if (written) {
        EM_ASM(FS.syncfs(false, function(error) {
            if (error) console.error('frostline: the saves could not be stored', error);
        }););
    }
#endif
    return written;
}

}  // namespace

void SetSaveDirectory(const std::string& dir) { detail::State().saveDir = dir; }

std::string SaveDirectory() {
    const std::string& chosen = detail::State().saveDir;
    if (!chosen.empty()) return chosen;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/frostline";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/frostline";
}

std::string SavedFilePath(const char* datPath) {
    const std::string inside = InsideDataTree(datPath);
    if (inside.empty()) return ResolvePath(datPath);
    const std::string saved = SaveDirectory() + "/" + inside;
    return IsFile(saved) ? saved : ResolvePath(datPath);
}

int WriteSavedFile(const char* datPath, const std::string& bytes) {
    const std::string inside = InsideDataTree(datPath);
    if (inside.empty()) return WriteAtomically(ResolvePath(datPath), bytes) ? 0 : -1;
    const std::string saved = SaveDirectory() + "/" + inside;
    if (!IsFile(saved) && detail::State().listsInDataTree && WriteAtomically(ResolvePath(datPath), bytes)) {
        return 0;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(saved).parent_path(), error);
    return Persist(WriteAtomically(saved, bytes)) ? 0 : -1;
}

void SetListsInDataTree(bool allowed) { detail::State().listsInDataTree = allowed; }

int SeedSaveDirectory() {
    namespace fs = std::filesystem;
    int result = 0;
    for (const char* folder : {"config", "list"}) {
        const fs::path from = fs::path(ResolvePath("dat/")) / folder;
        const fs::path to = fs::path(SaveDirectory()) / folder;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
            if (!entry.is_regular_file(error) || IsFile((to / entry.path().filename()).string())) continue;
            fs::create_directories(to, error);
            if (!fs::copy_file(entry.path(), to / entry.path().filename(), error)) result = -1;
        }
    }
    return result;
}

}  // namespace kit
