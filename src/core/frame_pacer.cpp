#include "core/frame_pacer.hpp"

#include <cmath>

#include "platform/kit.hpp"

FramePacer Pacer{};

namespace {
constexpr double kFrameMs = 16.666666666666668;
constexpr int kSlotsPerCycle = 60;

// Millisecond times wrap around like the platform clock, so differences are
// taken modulo 2^32 instead of overflowing.
int32_t WrappedDifference(int64_t later, int64_t earlier) {
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

int32_t WaitForSlot(int32_t now) {
    const int32_t slot = Pacer.FrameSlot;
    if (slot != 0) {
        const double due = std::trunc(slot * kFrameMs + Pacer.CycleStartMs);
        return WrappedDifference(static_cast<int64_t>(due), now);
    }
    if (Pacer.LastFrameMs != 0) {
        return WrappedDifference(static_cast<int64_t>(Pacer.CycleStartMs) + 1000, now);
    }
    return 0;  // the very first frame does all the loading: never held back
}
}  // namespace

int32_t PaceWaitMs(int32_t now) { return WaitForSlot(now); }

void PaceFrame(const PaceClock& clock) {
    const int32_t wait = WaitForSlot(clock.now());
    if (wait > 0) {
        clock.sleep(wait);
    }
    const int32_t now = clock.now();
    if (Pacer.FrameSlot == 0) {
        Pacer.CycleStartMs = now;
    }
    Pacer.LastFrameMs = now;
    Pacer.FrameSlot = (Pacer.FrameSlot + 1) % kSlotsPerCycle;
}

void PaceFrame() {
    static constexpr PaceClock kKitClock{&kit::GetTimeMs, &kit::SleepMs};
    PaceFrame(kKitClock);
}

void ResetFramePacer() { Pacer = FramePacer{}; }
