// A folder for the files of the running test: unique to this process and this
// test, so tests that CTest runs side by side never share a file. It is made on
// first use and removed with everything in it when the test ends. The game's
// saved lists go into its "saves" folder unless the test chooses another, so no
// test ever reads or writes the machine's own save folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/kit.hpp"

namespace test_dir_detail {
inline std::filesystem::path PathFor(const ::testing::TestInfo* info) {
    std::string name = "frostline-" + std::to_string(::getpid());
    if (info != nullptr) name += std::string("-") + info->test_suite_name() + "." + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';  // parameterised tests have slashes in their names
    }
    return std::filesystem::temp_directory_path() / name;
}

class RemoveAtTestEnd : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        kit::SetSaveDirectory((PathFor(&info) / "saves").string());
        kit::SetLanguage(kit::kBaseLanguage);  // a test that switches language leaves no trace
    }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        std::error_code ignored;
        std::filesystem::remove_all(PathFor(&info), ignored);
    }
};

inline const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RemoveAtTestEnd);
    return true;
}();
}  // namespace test_dir_detail

// The running test's folder, made if it does not exist yet.
inline std::filesystem::path TestDir() {
    (void)test_dir_detail::kListening;
    const std::filesystem::path dir =
        test_dir_detail::PathFor(::testing::UnitTest::GetInstance()->current_test_info());
    std::filesystem::create_directories(dir);
    return dir;
}
