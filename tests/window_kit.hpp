// A test fixture that runs the kit in window mode (under SDL's dummy video
// driver in the test run); skips the test when no video driver opens.
#pragma once

#include <gtest/gtest.h>

#include <sanitizer/lsan_interface.h>

#include "platform/kit.hpp"

// SDL's window and joystick back ends keep allocations in libraries they load
// and unload themselves; the leak checker cannot attribute them, so it skips
// what these tests allocate (leaks of the kit are checked by the headless tests).
class WindowKit : public ::testing::Test {
protected:
    void SetUp() override {
        __lsan_disable();
        kit::SetHeadless(kit::HeadlessOptions{});
        kit::SetWindowedMode(1);
        if (kit::InitPlatform() != 0) GTEST_SKIP() << "no video driver";
        started_ = true;
    }
    void TearDown() override {
        if (started_) kit::EndPlatform();
        __lsan_enable();
    }
    bool started_ = false;
};
