// Scratch files of the benchmarks: each lives in a folder of its own, made with
// mkdtemp, so two benchmark runs never write the same file; the folder goes
// with the file.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

class BenchFile {
public:
    explicit BenchFile(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostline-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        path_ = (folder_ / name).string();
    }
    ~BenchFile() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;
    const char* Path() const { return path_.c_str(); }

private:
    std::filesystem::path folder_;
    std::string path_;
};
