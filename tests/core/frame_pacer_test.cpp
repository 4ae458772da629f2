// The pacer against a fake clock: work advances the clock by hand, sleeping advances it by the wait.
#include <gtest/gtest.h>

#include <vector>

#include "core/frame_pacer.hpp"

namespace {
int FakeNowMs = 0;
std::vector<int> Sleeps;

// The fake clock wraps around like the platform's millisecond counter.
void Advance(int ms) { FakeNowMs = static_cast<int>(static_cast<unsigned>(FakeNowMs) + static_cast<unsigned>(ms)); }
int FakeNow() { return FakeNowMs; }
void FakeSleep(int ms) {
    Sleeps.push_back(ms);
    Advance(ms);
}
constexpr PaceClock kFakeClock{&FakeNow, &FakeSleep};

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFramePacer();
        FakeNowMs = 0;
        Sleeps.clear();
    }
    // One frame whose work takes workMs; returns the time the frame ended.
    int Frame(int workMs) {
        Advance(workMs);
        PaceFrame(kFakeClock);
        return FakeNowMs;
    }
    // Slot s of a cycle anchored at anchor is due s * 1000 / 60 ms later, cut to whole ms.
    static int Due(int anchor, int slot) { return anchor + slot * 1000 / 60; }
};

TEST_F(FramePacerTest, FirstFrameDoesNotSleepHoweverLongItTook) {
    EXPECT_EQ(Frame(5000), 5000);
    EXPECT_TRUE(Sleeps.empty());
    EXPECT_EQ(Pacer.CycleStartMs, 5000);
    EXPECT_EQ(Pacer.LastFrameMs, 5000);
    EXPECT_EQ(Pacer.FrameSlot, 1);
}

TEST_F(FramePacerTest, QuickFramesEndOnTheirSlotsAndTheNextCycleStartsOneSecondLater) {
    const int anchor = Frame(1000);
    for (int slot = 1; slot < 60; ++slot) {
        EXPECT_EQ(Frame(3), Due(anchor, slot)) << "slot " << slot;
    }
    EXPECT_EQ(Frame(3), anchor + 1000);
    EXPECT_EQ(Pacer.CycleStartMs, anchor + 1000);
    EXPECT_EQ(Frame(3), Due(anchor + 1000, 1));
    EXPECT_EQ(Pacer.FrameSlot, 2);
}

TEST_F(FramePacerTest, LateFrameIsCaughtUpWithinItsCycleByNotSleeping) {
    const int anchor = Frame(1000);
    for (int slot = 1; slot < 10; ++slot) Frame(3);
    const int lateEnd = Frame(100);  // slot 10 overruns by about 80 ms
    EXPECT_EQ(lateEnd, Due(anchor, 9) + 100);
    Sleeps.clear();
    int end = lateEnd;
    int slot = 11;
    for (; Due(anchor, slot) < end + 3; ++slot) {
        end = Frame(3);  // behind the schedule: runs at once
        EXPECT_EQ(end, FakeNowMs);
    }
    EXPECT_TRUE(Sleeps.empty()) << "frames behind the schedule must not sleep";
    EXPECT_GT(slot, 14);  // several frames were needed to catch up
    for (; slot < 60; ++slot) {
        EXPECT_EQ(Frame(3), Due(anchor, slot)) << "slot " << slot;  // back on the schedule
    }
    EXPECT_EQ(Frame(3), anchor + 1000);  // the cycle keeps its one second
}

TEST_F(FramePacerTest, LateSlotZeroAnchorsTheNextCycleAtItsOwnEnd) {
    const int anchor = Frame(1000);
    for (int slot = 1; slot < 59; ++slot) Frame(3);
    Frame(250);  // slot 59 ends far past anchor + 1000
    Sleeps.clear();
    const int newAnchor = Frame(3);  // slot 0: already late, no sleep
    EXPECT_TRUE(Sleeps.empty());
    EXPECT_GT(newAnchor, anchor + 1000);
    EXPECT_EQ(Pacer.CycleStartMs, newAnchor);
    // The lateness is not made up: the new cycle runs from its own anchor.
    EXPECT_EQ(Frame(3), Due(newAnchor, 1));
    EXPECT_EQ(Frame(3), Due(newAnchor, 2));
}

TEST_F(FramePacerTest, ClockWrapAroundKeepsTheSchedule) {
    FakeNowMs = 2147483647 - 40;  // the platform clock is about to wrap
    const int anchor = Frame(0);
    Sleeps.clear();
    Frame(1);
    Frame(1);
    Frame(1);  // slot 3 is due after the wrap
    ASSERT_EQ(Sleeps.size(), 3u);
    for (int ms : Sleeps) EXPECT_LT(ms, 17);
    EXPECT_EQ(static_cast<unsigned>(FakeNowMs), static_cast<unsigned>(anchor) + 50u);
}
}  // namespace
