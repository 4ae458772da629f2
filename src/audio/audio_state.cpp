/*
 * Resets the shared audio globals and feeds a state hash from them.
 */
#include "audio/audio_state.hpp"

#include "audio/music.hpp"
#include "audio/sound_request.hpp"
#include "audio/volume.hpp"
#include "core/state_hash.hpp"

void ResetAudioState() {
    SoundRequest = {};
    SoundEffectHandles.fill(-1);
    MusicVolume = 0;
    SoundVolume = 0;
    ResetMusicState();
}

// SoundEffectHandles and the loaded piece's name stay out of the hash.
void HashAudioState(StateHasher& hasher) {
    hasher.Add(SoundRequest);
    hasher.Add(MusicVolume);
    hasher.Add(SoundVolume);
    hasher.Add(MusicState);
    hasher.Add(MusicHandle);
    hasher.Add(MusicLoopMs);
}
