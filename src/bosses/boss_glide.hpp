// The evenly slowing flight of the floating bosses: it starts at twice the
// mean speed, loses the same amount every frame and comes to rest on the
// sixtieth frame, 59/60 of the way to its target.
#pragma once

#include "bosses/boss.hpp"

// The first frame of a glide toward (targetX, targetY).
inline void StartBossGlide(double targetX, double targetY) {
    Boss.moveDX = targetX - Boss.x;
    Boss.moveDY = targetY - Boss.y;
    Boss.vx = 2 * Boss.moveDX / 60 - 2 * Boss.moveDX / 3600;
    Boss.vy = 2 * Boss.moveDY / 60 - 2 * Boss.moveDY / 3600;
}

// Each of the following 59 frames.
inline void StepBossGlide() {
    Boss.vx -= 2 * Boss.moveDX / 3600;
    Boss.vy -= 2 * Boss.moveDY / 3600;
}
