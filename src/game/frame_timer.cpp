/*
 * Splits the time of each scene dispatch into drawing and the rest; DispatchBegin must come first,
 * with the draw pairs inside it and DispatchEnd last.
 */
#include "game/frame_timer.hpp"

void FrameTimer::DispatchBegin() {
    dispatchStart_ = Clock::now();
    drawInFrameMs_ = 0;
    drewInFrame_ = false;
}

void FrameTimer::DrawBegin() { drawStart_ = Clock::now(); }

void FrameTimer::DrawEnd() {
    // Draws add up: 3 ms and 2 ms within a 12 ms dispatch leave 7 ms of update.
    drawInFrameMs_ += std::chrono::duration<double, std::milli>(Clock::now() - drawStart_).count();
    drewInFrame_ = true;
}

void FrameTimer::DispatchEnd() {
    const double total = std::chrono::duration<double, std::milli>(Clock::now() - dispatchStart_).count();
    lastUpdateMs = total - drawInFrameMs_;
    lastDrawMs = drawInFrameMs_;
    if (!keepEveryFrame_) return;
    updateMs.push_back(lastUpdateMs);
    if (drewInFrame_) drawMs.push_back(drawInFrameMs_);
}
