// frostline-maptool: checks and overview pictures of block maps for level designers.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "map_check.hpp"
#include "map_render.hpp"
#include "core/program_version.hpp"
#include "platform/kit.hpp"

namespace {

const char* const kUsage =
    "usage:\n"
    "  frostline-maptool check FILE... [--stage N]\n"
    "      size, count of every code, start, carts, balloons, warnings and errors;\n"
    "      with N (1..6), also whether the stage's goal lies inside the map.\n"
    "      Exit status 1 when any map has errors.\n"
    "  frostline-maptool render MAP OUT.png [--enemies FILE] [--data DIR] [--stage N] [--scale PX]\n"
    "      the whole map as one picture, PX pixels per cell (default 16), with the\n"
    "      block pictures of stage N (default 1) from the data tree (found as the game\n"
    "      finds it, or DIR).\n"
    "  frostline-maptool --help | --version\n";

// A command line it does not understand: what is wrong, the usage, status 2.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "frostline-maptool: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// A file named on the command line that is not there: one line, status 1.
int Missing(const std::string& what) {
    std::fprintf(stderr, "frostline-maptool: %s\n", what.c_str());
    return 1;
}

// Accepts text only when strtol consumed it to the end, so "3x" fails; empty text ends at once
// with 0 and fails the range test. On failure stage keeps its old value.
bool ParseStage(const char* text, int& stage) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end != '\0' || n < 1 || n > 6) return false;
    stage = static_cast<int>(n);
    return true;
}

int RunCheck(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    int stage = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--stage") {
            // The bounds test must come first: it stops ++i from stepping past the last argument
            // when --stage ends the command line.
            if (i + 1 >= args.size() || !ParseStage(args[++i].c_str(), stage)) return Usage("--stage takes 1..6");
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) return Usage("check needs a map file");
    // The error count is folded to 0 or 1 because an exit status keeps only its low eight bits:
    // 256 errors would read as success.
    return CheckMaps(files, stage) > 0 ? 1 : 0;
}

int RunRender(const std::vector<std::string>& args) {
    RenderOptions options;
    std::string dataDir;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        // An option that ends the command line skips the value branches below and reaches the "--"
        // branch, which then words its message as a possible missing value.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--enemies" && hasValue) {
            options.enemiesPath = args[++i];
        } else if (args[i] == "--data" && hasValue) {
            dataDir = args[++i];
        } else if (args[i] == "--stage" && hasValue) {
            if (!ParseStage(args[++i].c_str(), options.stage)) return Usage("--stage takes 1..6");
            // Naming a stage, even stage 1, asks for the goal line; the default stage only picks
            // the pictures.
            options.markGoal = true;
        } else if (args[i] == "--scale" && hasValue) {
            options.scale = std::atoi(args[++i].c_str());
            // atoi gives 0 for text that is no number, so the lower bound rejects that too.
            if (options.scale < 1 || options.scale > 80) return Usage("--scale takes 1..80");
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage((hasValue ? "unknown argument " : "unknown argument or missing value: ") + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) return Usage("render needs a map file and a picture file");
    std::error_code error;
    // Checked up front because ReadEnemyMarks gives no marks for a file it cannot open, and the
    // picture would come out without them and without a message. The error_code overload returns
    // false where the other would throw.
    if (!options.enemiesPath.empty() && !std::filesystem::is_regular_file(options.enemiesPath, error)) {
        return Missing("--enemies " + options.enemiesPath + ": no such file");
    }
    std::string problem;
    if (!kit::FindDataTree(dataDir, problem)) return Missing(problem);
    options.mapPath = positional[0];
    options.outPath = positional[1];
    return RenderMap(options);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("no command");
    const std::string command = argv[1];
    if (command == "--help" || command == "--version") {
        std::fputs(command == "--help" ? kUsage : ProgramVersion(), stdout);
        if (command == "--version") std::fputc('\n', stdout);
        return 0;
    }
    // Skips the program name and the command, so both runners see just their own arguments; argc
    // is at least 2 here, which keeps the range valid.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "check") return RunCheck(args);
    if (command == "render") return RunRender(args);
    return Usage("unknown command " + command);
}
