// The heroine's freeze spray state, next to her record; player/spray.hpp runs it.
#pragma once

#include <cstdint>

extern uint8_t sprayActive;     // 1 while the spray runs
extern int32_t sprayTimer;      // frames since the spray started
extern int32_t sprayDuration;   // longest spray in frames (300)

// Sound-effect slot of the spray's looped hiss.
constexpr int kSpraySoundSlot = 0;
