// Random input for soak runs: a player mashing buttons, reproducible from a seed.
//
// Each key is a small two-state machine (up or down) with its own chance per frame of
// going down and its own range of hold lengths, so the mix reads like hands on a pad:
//   Right   down 40 % of the time in runs of 10 to 90 frames (players push on),
//   Left    down 15 % of the time in runs of 5 to 40 frames,
//   Up      (jump) pressed about every 25 frames, held 1 to 20 frames,
//   Down    pressed about every 120 frames, held 1 to 30 frames,
//   Z       (spray, menu choice) pressed about every 12 frames, held 1 to 25 frames,
//   C       pressed about every 200 frames, held 1 to 10 frames,
//   LShift  pressed about every 400 frames, held 10 to 60 frames,
//   Escape  pressed about every 1500 frames for one frame (pause, and back).
// The pad stays untouched, so the keyboard path is what the soak exercises.
#pragma once

#include <array>
#include <cstdint>

class RandomInput {
public:
    explicit RandomInput(std::uint32_t seed);

    // The keys down in the next frame, as the simulator's scripted input gives them.
    void NextFrame(std::uint8_t keys[256]);

private:
    struct Key {
        int code;             // scan code
        int pressEvery;       // mean frames between presses while up
        int holdMin, holdMax; // frames a press lasts
        int framesLeft = 0;   // frames the key stays down
    };
    std::uint32_t Next();
    int Between(int low, int high);

    std::uint64_t state_;
    std::array<Key, 8> keys_;
};
