// The two volume levels of the settings and their conversion to kit volumes.
#pragma once

#include <cstdint>

// Levels 0..4, read from and written to the configuration file.
extern int32_t MusicVolume;
extern int32_t SoundVolume;

// Kit volume (0..255) of a level: 10, 40, 91, 163, 255 for levels 0..4.
// Level 0 is quiet, not silent.
int VolumeToKit(int32_t level);
