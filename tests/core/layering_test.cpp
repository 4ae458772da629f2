// The direction of the includes between the source folders: the game's top layer
// (src/game) calls every subsystem and no subsystem calls it; the foundation
// (src/core) and the kit (src/platform) include nothing above them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder of a project include ("dir/file.hpp"), or "" for any other line.
std::string IncludedFolder(const std::string& line) {
    const std::string directive = "#include \"";
    if (line.rfind(directive, 0) != 0) return "";
    const size_t slash = line.find('/', directive.size());
    return slash == std::string::npos ? "" : line.substr(directive.size(), slash - directive.size());
}

// "folder/file.hpp: #include ..." for every include of a project header whose
// folder is not in the allowed set.
std::vector<std::string> IncludesOutside(const std::string& folder, const std::set<std::string>& allowed) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(FROSTLINE_SOURCE_DIR) / "src" / folder)) {
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line)) {
            const std::string included = IncludedFolder(line);
            if (!included.empty() && !allowed.count(included)) {
                found.push_back(folder + "/" + entry.path().filename().string() + ": " + line);
            }
        }
    }
    return found;
}

std::vector<std::string> SourceFolders() {
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(FROSTLINE_SOURCE_DIR) / "src")) {
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    }
    return folders;
}

TEST(Layering, NoSubsystemIncludesTheTopLayer) {
    for (const std::string& folder : SourceFolders()) {
        if (folder == "game" || folder == "app") continue;
        std::set<std::string> allowed;
        for (const std::string& other : SourceFolders()) {
            if (other != "game" && other != "app") allowed.insert(other);
        }
        for (const std::string& offence : IncludesOutside(folder, allowed)) ADD_FAILURE() << offence;
    }
}

TEST(Layering, FoundationAndKitIncludeNothingAboveThem) {
    struct Case {
        std::string folder;
        std::set<std::string> allowed;
    };
    const std::vector<Case> cases = {
        {"core", {"core", "platform"}},
        {"platform", {"platform"}},
    };
    for (const Case& c : cases) {
        for (const std::string& offence : IncludesOutside(c.folder, c.allowed)) ADD_FAILURE() << offence;
    }
}

}  // namespace
