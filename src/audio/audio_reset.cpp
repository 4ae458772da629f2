/*
 * Overwrites the shared audio globals in place and leaves loaded kit sounds alone.
 */
#include "audio/audio_reset.hpp"

#include "audio/music.hpp"
#include "audio/sound_request.hpp"
#include "audio/volume.hpp"

void ResetAudioState() {
    SoundRequest = {};
    SoundEffectHandles = {};
    MusicVolume = 0;
    SoundVolume = 0;
    ResetMusicState();
}
