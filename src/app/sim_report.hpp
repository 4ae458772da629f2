// The simulator's measurements and its one-line JSON report.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "game/frame_probe.hpp"

// Times the scene update and the drawing of every frame on the wall clock.
// Update time is the scene dispatch less the drawing parts inside it.
class FrameTimer : public FrameProbe {
public:
    void DispatchBegin() override;
    void DispatchEnd() override;
    void DrawBegin() override;
    void DrawEnd() override;

    std::vector<double> updateMs;  // one per frame
    std::vector<double> drawMs;    // one per frame that drew

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point dispatchStart_{};
    Clock::time_point drawStart_{};
    double drawInFrameMs_ = 0;
    bool drewInFrame_ = false;
};

// The report on the game state as it stands after frames frames.
std::string BuildReport(long long frames, const FrameTimer& timer);

// One line of the per-frame trace: the frame, the scene, the stage index, the
// scene's frame, the
// heroine (x, y, state, hp, carrying) and the boss (x, y, state, hit points,
// program frame).
void WriteTraceLine(std::FILE* file, long long frame);
