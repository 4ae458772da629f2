// Clears the whole audio state (tests and the simulator start from it).
#pragma once

// Zeroes the requests, the effect handles, the volumes, the loop table and
// the music machine (MusicHandle -1). Kit handles are not freed.
void ResetAudioState();
