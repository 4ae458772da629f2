// Times the scene update and the drawing of every frame on the wall clock:
// the simulator's report and the browser page read the same figures.
#pragma once

#include <chrono>
#include <vector>

#include "game/frame_probe.hpp"

// Update time is the scene dispatch less the drawing parts inside it.
class FrameTimer : public FrameProbe {
public:
    // keepEveryFrame: also keep each frame's times in updateMs and drawMs.
    explicit FrameTimer(bool keepEveryFrame) : keepEveryFrame_(keepEveryFrame) {}

    void DispatchBegin() override;
    void DispatchEnd() override;
    void DrawBegin() override;
    void DrawEnd() override;

    double lastUpdateMs = 0;  // the last frame's
    double lastDrawMs = 0;    // the last frame's, 0 when it drew nothing
    std::vector<double> updateMs;  // one per frame, when kept
    std::vector<double> drawMs;    // one per frame that drew, when kept

private:
    using Clock = std::chrono::steady_clock;
    bool keepEveryFrame_;
    Clock::time_point dispatchStart_{};
    Clock::time_point drawStart_{};
    double drawInFrameMs_ = 0;
    bool drewInFrame_ = false;
};
