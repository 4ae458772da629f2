// The start every front-end screen test shares: the headless kit up, the game's
// state reset and the default settings in place.
#pragma once

#include <gtest/gtest.h>

#include "frontend/settings_file.hpp"
#include "game/reset_all.hpp"
#include "platform/kit.hpp"

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SetHeadless({true, ""});
        ASSERT_EQ(kit::InitPlatform(), 0);
        ResetAllGameState();
        SetDefaultSettings();
    }
    void TearDown() override { kit::EndPlatform(); }
};
