// The whole audio state as one unit: cleared for tests and the simulator,
// hashed for determinism checks.
#pragma once

class StateHasher;

// Zeroes the requests, the volumes, the loop table and the music machine;
// the effect slots and MusicHandle become -1 (no sound). Kit handles are not freed.
void ResetAudioState();
// Adds the requests, the volumes and the music machine to the game-state hash.
void HashAudioState(StateHasher& hasher);
