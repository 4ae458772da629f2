// A headless kit started for each test, with a temporary folder for the
// pictures, sounds and files the tests write.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "test_dir.hpp"
#include "platform/kit.hpp"

class HeadlessKit : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = TestDir();
        kit::HeadlessOptions options;
        options.enabled = true;
        if (recordAudio_) options.audioOutPath = Path("out.wav");
        kit::SetHeadless(options);
        ASSERT_EQ(kit::InitPlatform(), 0);
        kit::SetTransparentColour(234, 122, 98);
    }
    void TearDown() override {
        kit::EndPlatform();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
    bool recordAudio_ = false;
};

// Writes a PNG whose pixel (x, y) is pixel(x, y) as 0xAARRGGBB.
void WritePicture(const std::string& path, int w, int h, const std::function<std::uint32_t(int, int)>& pixel);

// One picture written and loaded in the running kit.
kit::ImageHandle MakePicture(const std::string& path, int w, int h,
                             const std::function<std::uint32_t(int, int)>& pixel);

// Channels of a 0xRRGGBB colour.
inline int Red(kit::Colour c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int Green(kit::Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int Blue(kit::Colour c) { return static_cast<int>(c & 0xFF); }
