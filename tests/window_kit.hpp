// A test fixture that runs the kit in window mode (under SDL's dummy video
// driver in the test run); skips the test when no video driver opens.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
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

// Plugs in a virtual game controller; returns its device index, or -1.
inline int AttachVirtualPad(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}
