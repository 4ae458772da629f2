// An optional observer of the phases of a frame. The game runs without one;
// the simulator installs one to time the update and the drawing of each frame.
// Measuring is kept out of the game state: a probe must not change anything the game reads.
#pragma once

struct FrameProbe {
    virtual ~FrameProbe() = default;
    virtual void DispatchBegin() {}
    virtual void DispatchEnd() {}
    virtual void DrawBegin() {}
    virtual void DrawEnd() {}
};

// nullptr unless a probe is installed.
extern FrameProbe* ActiveFrameProbe;

// Marks the drawing part of a frame: the frame composition opens one of these
// for its whole body, so the probe can tell drawing time from update time.
class DrawPhase {
public:
    DrawPhase() {
        if (ActiveFrameProbe != nullptr) ActiveFrameProbe->DrawBegin();
    }
    ~DrawPhase() {
        if (ActiveFrameProbe != nullptr) ActiveFrameProbe->DrawEnd();
    }
    DrawPhase(const DrawPhase&) = delete;
    DrawPhase& operator=(const DrawPhase&) = delete;
};
