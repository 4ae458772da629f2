// The screen shake: every world and effect draw adds offsetX, offsetY.
#pragma once

#include <cstdint>

struct ScreenShakeState {
    int32_t active;     // 1 while shaking
    int32_t timer;
    int32_t duration;
    int32_t amplitude;
    int32_t offsetX, offsetY;
};
extern ScreenShakeState ScreenShake;

// Starts a shake unless one is running.
void StartScreenShake(int amplitude, int duration);
// One frame of the shake: new random offsets, ends after duration frames.
void UpdateScreenShake();
