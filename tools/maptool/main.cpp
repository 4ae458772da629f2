// frostline-maptool: checks and overview pictures of block maps for level designers.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "map_check.hpp"
#include "map_render.hpp"
#include "platform/kit.hpp"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  frostline-maptool check FILE... [--stage N]\n"
                 "      size, count of every code, start, carts, balloons, warnings and errors;\n"
                 "      with N (1..6), also whether the stage's goal lies inside the map.\n"
                 "      Exit status 1 when any map has errors.\n"
                 "  frostline-maptool render MAP OUT.png [--enemies FILE] [--data DIR] [--stage N] [--scale PX]\n"
                 "      the whole map as one picture, PX pixels per cell (default 16), with the\n"
                 "      block pictures of stage N (default 1) from the data tree when present.\n");
    return 2;
}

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
            if (i + 1 >= args.size() || !ParseStage(args[++i].c_str(), stage)) return Usage();
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) return Usage();
    return CheckMaps(files, stage) > 0 ? 1 : 0;
}

int RunRender(const std::vector<std::string>& args) {
    RenderOptions options;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--enemies" && hasValue) {
            options.enemiesPath = args[++i];
        } else if (args[i] == "--data" && hasValue) {
            kit::SetDataDirectory(args[++i]);
        } else if (args[i] == "--stage" && hasValue) {
            if (!ParseStage(args[++i].c_str(), options.stage)) return Usage();
            options.markGoal = true;
        } else if (args[i] == "--scale" && hasValue) {
            options.scale = std::atoi(args[++i].c_str());
            if (options.scale < 1 || options.scale > 80) return Usage();
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage();
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) return Usage();
    options.mapPath = positional[0];
    options.outPath = positional[1];
    return RenderMap(options);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "check") return RunCheck(args);
    if (command == "render") return RunRender(args);
    return Usage();
}
