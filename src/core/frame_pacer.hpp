// The frame pacer: holds the game at 60 frames a second in cycles of 60 frames.
#pragma once

#include <cstdint>

struct FramePacer {
    int32_t FrameSlot;     // position of the current frame in its 60-frame cycle, 0..59
    int32_t CycleStartMs;  // time at which slot 0 of the current cycle ended
    int32_t LastFrameMs;   // time at which the previous frame ended; 0 before the first frame
};
extern FramePacer Pacer;

// The clock the pacer reads and sleeps on; the game uses the kit's.
struct PaceClock {
    int (*now)();
    void (*sleep)(int ms);
};

// Sleeps out the rest of the frame's slot, then records the frame's end.
void PaceFrame(const PaceClock& clock);
void PaceFrame();
// How long PaceFrame would sleep at time now (0 or less: not at all). A loop
// that must not sleep (the browser's) waits for this instead.
int32_t PaceWaitMs(int32_t now);
void ResetFramePacer();
