// What every reader harness shares: the headless kit, started once, and the
// input bytes written to a file of this process's own, since the readers take
// paths, as the game gives them.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/kit.hpp"

inline std::string& FuzzFolder() {
    static std::string folder;
    return folder;
}

inline void RemoveFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FuzzFolder(), ignored);
}

// Writes the input to <scratch folder>/name and returns its path. The folder is
// the data tree of the run too, so "dat/..." paths stay inside it, and the
// saved lists' own folder is beneath it.
inline std::string WriteFuzzInput(const char* name, const uint8_t* data, size_t size) {
    std::string& folder = FuzzFolder();
    if (folder.empty()) {
        kit::SetHeadless({true, ""});
        std::string pattern = (std::filesystem::temp_directory_path() / "frostline-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        kit::SetDataDirectory(folder);
        kit::SetSaveDirectory(folder + "/save");
        std::atexit(RemoveFuzzFolder);
    }
    const std::string path = folder + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

// A broken promise of the reader: stop the fuzzer here with a crash it reports.
inline void FuzzCheck(bool holds) {
    if (!holds) __builtin_trap();
}
