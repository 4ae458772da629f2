// Sound-effect requests: a subsystem asks for a sound during the frame; the
// requested sounds play together at the end of the frame.
#pragma once

#include <array>
#include <cstdint>

constexpr int kSoundSlots = 80;

struct SoundRequestSlot {
    int32_t SoundRequested;  // 1 = play at the end of this frame
    int32_t SoundPlayMode;   // kit play mode: 1 once in the background, 3 loop
};
extern std::array<SoundRequestSlot, kSoundSlots> SoundRequest;
// Handles of the loaded sound effects, one per slot (-1 for empty slots).
extern std::array<int, kSoundSlots> SoundEffectHandles;

inline void RequestSound(int slot, int playMode = 1) {
    SoundRequest[slot].SoundRequested = 1;
    SoundRequest[slot].SoundPlayMode = playMode;
}
