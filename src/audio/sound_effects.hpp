// The 80 sound-effect slots: loaded once at boot, played at the end of every
// frame in which some code requested them (see sound_request.hpp).
#pragma once

#include "audio/sound_request.hpp"

// Loads every effect into its slot (3 play buffers each; a file used by
// several slots is loaded once per slot; empty slots hold -1) and applies
// the effect volume.
void LoadSoundEffects();
// Sets VolumeToKit(SoundVolume) on all 80 slots.
void ApplySoundVolume();
// Top of the frame: clears every requested flag, keeping the play modes.
void ClearSoundRequests();
// Frame tail: each requested slot, in slot order, is stopped if it is
// playing and played again from its start in its requested mode.
void PlayRequestedSounds();
