// Sound inside the kit: the mixer's lock, the headless mix, freeing (internal).
#pragma once

#include <mutex>
#include <string>

namespace kit::detail {

std::mutex& AudioMutex();
void FreeAllSounds();
void MixHeadlessUntilNow();
void ClearMixedAudio();
bool WriteMixedAudioWav(const std::string& path);

}  // namespace kit::detail
