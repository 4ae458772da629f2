// The stage-5 giant's landing blow, shared by all its programs.
#pragma once

#include <cstdint>

// Stands, shakes the screen for shakeFrames (unless a shake runs), shatters
// every kickable ice block and takes 20 hit points from every enemy.
void Stomp(int32_t shakeFrames);
