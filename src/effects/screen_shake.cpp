/*
 * Keeps one global shake whose offsets are rerolled each update; a 60-frame shake clears them on
 * its 61st update.
 */
#include "effects/screen_shake.hpp"

#include "platform/kit.hpp"

ScreenShakeState ScreenShake{};

void StartScreenShake(int amplitude, int duration) {
    if (ScreenShake.active != 0) return;
    ScreenShake.active = 1;
    ScreenShake.timer = 0;
    ScreenShake.amplitude = amplitude;
    ScreenShake.duration = duration;
}

// One random offset in -amplitude .. amplitude, truncated.
static int32_t ShakeOffset(int32_t amplitude) {
    // With amplitude 5, a draw of 7500 gives 7.5 - 5 = 2.5, cut to 2, and a draw of 0 gives -5.
    return static_cast<int32_t>(kit::RandomInt(10000) * 2.0 * amplitude / 10000 - amplitude);
}

void UpdateScreenShake() {
    if (ScreenShake.active != 1) return;
    ScreenShake.offsetX = ShakeOffset(ScreenShake.amplitude);
    ScreenShake.offsetY = ShakeOffset(ScreenShake.amplitude);
    ++ScreenShake.timer;
    if (ScreenShake.duration < ScreenShake.timer) {
        ScreenShake.active = 0;
        ScreenShake.offsetX = ScreenShake.offsetY = 0;
    }
}
