// The direction of the includes between the source folders. Every folder has a
// floor; a file may include its own folder and the folders on lower floors,
// never one above. The game's top layer (src/game) calls every subsystem and
// none calls it; the subsystems meet through the shared records (src/world),
// which sit on the foundation (src/core) and the kit (src/platform). With one
// strict order of floors, the folders cannot include each other in a circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top. Among the subsystems, each may call those listed before it:
// the bosses spawn enemies and hurt the heroine, the enemies feed her freeze
// chain, she stands on the terrain, the terrain spawns effects, and nearly
// everything asks for sounds.
const std::vector<std::string> kFloors = {
    "platform", "core",   "world",  "audio", "effects", "terrain", "player",
    "enemies",  "bosses", "story",  "frontend", "game", "app",
};

int FloorOf(const std::string& folder) {
    const auto at = std::find(kFloors.begin(), kFloors.end(), folder);
    return at == kFloors.end() ? -1 : static_cast<int>(at - kFloors.begin());
}

fs::path SourceRoot() { return fs::path(FROSTLINE_SOURCE_DIR) / "src"; }

// The folder of a project include ("dir/file.hpp"), or "" for any other line.
std::string IncludedFolder(const std::string& line) {
    const std::string directive = "#include \"";
    if (line.rfind(directive, 0) != 0) return "";
    const size_t close = line.find('"', directive.size());
    const size_t slash = line.find('/', directive.size());
    if (slash == std::string::npos || slash > close) return "";  // a header beside the file, or a generated one
    return line.substr(directive.size(), slash - directive.size());
}

std::vector<std::string> SourceFolders() {
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(SourceRoot())) {
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    }
    return folders;
}

// "folder/sub/file.hpp: #include ..." for every include of a project header,
// in the folder and its subfolders, whose folder is not allowed.
template <class Allowed>
std::vector<std::string> IncludesOutside(const std::string& folder, Allowed allowed) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(SourceRoot() / folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line)) {
            const std::string included = IncludedFolder(line);
            if (!included.empty() && !allowed(included)) {
                found.push_back(fs::relative(entry.path(), SourceRoot()).string() + ": " + line);
            }
        }
    }
    return found;
}

TEST(Layering, EveryFolderHasAFloor) {
    for (const std::string& folder : SourceFolders()) {
        EXPECT_NE(FloorOf(folder), -1) << "src/" << folder << " is not placed in kFloors";
    }
}

TEST(Layering, NoIncludeRunsUp) {
    for (const std::string& folder : SourceFolders()) {
        const int floor = FloorOf(folder);
        if (floor == -1) continue;  // reported above
        auto atOrBelow = [floor](const std::string& included) {
            const int other = FloorOf(included);
            return other != -1 && other <= floor;
        };
        for (const std::string& offence : IncludesOutside(folder, atOrBelow)) ADD_FAILURE() << offence;
    }
}

// The bottom floors by name, so that moving them in kFloors cannot loosen them.
TEST(Layering, RecordsFoundationAndKitIncludeOnlyBelowThem) {
    struct Case {
        std::string folder;
        std::set<std::string> allowed;
    };
    const std::vector<Case> cases = {
        {"world", {"world", "core", "platform"}},
        {"core", {"core", "platform"}},
        {"platform", {"platform"}},
    };
    for (const Case& c : cases) {
        auto listed = [&c](const std::string& included) { return c.allowed.count(included) > 0; };
        for (const std::string& offence : IncludesOutside(c.folder, listed)) ADD_FAILURE() << offence;
    }
}

}  // namespace
