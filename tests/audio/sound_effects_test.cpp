/*
 * Checks how sound requests become playing voices by comparing mixed samples with a generated
 * ramp. The fixture puts one effect in a slot, and each simulated frame clears the old requests,
 * gathers new ones and then plays them. Playback position moves only when a test mixes audio, so
 * running frames alone advances no sample. The last test fills the slots through the boot loader
 * instead.
 */
#include <set>

#include "audio/sound_effects.hpp"
#include "audio/volume.hpp"
#include "audio_fixture.hpp"

namespace {

// Sample i of every test effect is 100 + i: the mixed output tells which
// sample plays, and how many voices play at once.
int Ramp(int i) { return 100 + i; }
// Long enough that the 500 and 300 frame skips below stay inside the first pass; the largest
// sample, 2099, fits 16 bits.
constexpr int kRampFrames = 2000;
constexpr int kSlot = 6;  // the decide sound

}  // namespace

class SoundEffects : public AudioTest {
protected:
    // The base set-up must come first, since it picks the data directory and resets the state. The
    // tone must exist before it is loaded: it is written under se/ in that directory and loaded as
    // dat/se/.
    void SetUp() override {
        AudioTest::SetUp();
        WriteTone("se/decide.wav", kRampFrames, Ramp);
        SoundEffectHandles[kSlot] = kit::LoadSound("dat/se/decide.wav");
        ASSERT_GE(SoundEffectHandles[kSlot], 0);
    }
    // One frame of the game as the dispatcher runs it, with the requests made in between.
    template <class Requests>
    void Frame(Requests requests) {
        // Clearing must precede the requests, or it would wipe the flags that the play step reads.
        ClearSoundRequests();
        requests();
        PlayRequestedSounds();
    }
};

TEST_F(SoundEffects, TwoRequestsInOneFramePlayOnce) {
    Frame([] {
        RequestSound(kSlot);
        RequestSound(kSlot);
    });
    const std::vector<int> out = Mix(10);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(out[i], Ramp(i)) << "one voice from the start";
}

TEST_F(SoundEffects, ARequestInTheNextFrameRestartsFromTheBeginning) {
    Frame([] { RequestSound(kSlot); });
    // Moves the voice on to sample 500. Without a restart the next mix would begin at 600 instead
    // of 100.
    Mix(500);
    Frame([] { RequestSound(kSlot); });
    const std::vector<int> out = Mix(10);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(out[i], Ramp(i)) << "the first play was stopped";
}

TEST_F(SoundEffects, ACancelledRequestPlaysNothingAndAnUnrequestedFrameLeavesTheSoundPlaying) {
    Frame([] {
        RequestSound(kSlot);
        // The flag is withdrawn before the play step runs, so no voice starts.
        SoundRequest[kSlot].SoundRequested = 0;
    });
    EXPECT_EQ(kit::IsSoundPlaying(SoundEffectHandles[kSlot]), 0);
    EXPECT_EQ(Mix(10), std::vector<int>(10, 0));

    Frame([] { RequestSound(kSlot); });
    Mix(300);
    Frame([] {});
    const std::vector<int> out = Mix(10);
    EXPECT_EQ(out[0], Ramp(300)) << "a frame without a request does not touch the sound";
}

TEST_F(SoundEffects, TheFlagIsClearedEachFrameButTheLoopModeIsKept) {
    Frame([] { RequestSound(kSlot, kit::PlayLoop); });
    Frame([] {});
    EXPECT_EQ(SoundRequest[kSlot].SoundRequested, 0);
    EXPECT_EQ(SoundRequest[kSlot].SoundPlayMode, kit::PlayLoop);
    // The ramp ends after index 1999, so index 2003 is sample 3 of the second pass, 103.
    const std::vector<int> out = Mix(kRampFrames + 5);
    EXPECT_EQ(out[kRampFrames + 3], Ramp(3)) << "mode 3 loops";
}

TEST_F(SoundEffects, BootLoadsEverySlotOfItsOwnAndSetsTheEffectVolume) {
    const char* files[] = {"c_at", "cjump", "cdamage", "cdeath", "balloon", "cursor", "decide", "fly",
                           "kick", "e_shot", "damage3", "nodam", "zuru", "frb", "fr00b", "boad",
                           "huttobi", "bdamage", "b_death", "time_ex", "fun", "fr00", "fr01", "fr02",
                           "fr03", "fr04", "fr05", "fr06", "fr07", "fire01", "fire02", "b_shot",
                           "btame", "b2s", "b2l", "b2j", "b2k", "b3s", "b3z", "b3c", "don", "adon",
                           "b6l", "b6fs", "locked"};
    for (const char* name : files) WriteTone(std::string("se/") + name + ".wav", kRampFrames, Ramp);
    // Set before loading, because the loader applies the level to the handles.
    SoundVolume = 0;
    const int failuresBefore = kit::LoadFailureCount();
    LoadSoundEffects();
    EXPECT_EQ(kit::LoadFailureCount(), failuresBefore);

    // Slot 9 holds the front end's locked-stage sound.
    const std::set<int> emptySlots = {13, 18, 19, 22, 23, 24, 27, 28, 29, 44, 49, 54, 57, 58,
                                      59, 62, 63, 64, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77,
                                      78, 79};
    // A set drops duplicates, so two slots sharing a handle would make it smaller than the number
    // of filled slots.
    std::set<int> handles;
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        if (emptySlots.count(slot)) {
            EXPECT_EQ(SoundEffectHandles[slot], -1) << "slot " << slot;
        } else {
            EXPECT_GE(SoundEffectHandles[slot], 0) << "slot " << slot;
            handles.insert(SoundEffectHandles[slot]);
        }
    }
    // balloon (4, 14), fr00 (32, 53) and b2s (45, 56, 66) have a handle per slot.
    EXPECT_EQ(handles.size(), static_cast<size_t>(kSoundSlots) - emptySlots.size());

    Frame([] { RequestSound(14); });
    const std::vector<int> out = Mix(2);
    // Level 0 gives 101 * 10 / 255, which is 3 in whole numbers.
    EXPECT_EQ(out[1], Ramp(1) * VolumeToKit(0) / 255) << "level 0 plays at kit volume 10";
}
