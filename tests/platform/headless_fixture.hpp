// A headless kit started for each test, with a temporary folder for the
// pictures and sounds the tests write.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/kit.hpp"

class HeadlessKit : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("frostline-kit-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        kit::HeadlessOptions options;
        options.enabled = true;
        options.audioOutPath = audioOutPath_;
        kit::SetHeadless(options);
        ASSERT_EQ(kit::InitPlatform(), 0);
        kit::SetTransparentColour(234, 122, 98);
    }
    void TearDown() override {
        kit::EndPlatform();
        std::filesystem::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
    std::string audioOutPath_;
};
