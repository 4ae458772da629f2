/*
 * Loads the sound effects into numbered slots and plays the ones requested during a frame. Other
 * code only raises a flag in the shared request table; a frame then runs as clear, request, play,
 * and the clearing is needed because playing leaves the flags set. Loading must come before
 * playing, because the slots hold handle 0 until then.
 */
#include "audio/sound_effects.hpp"

#include "audio/volume.hpp"
#include "platform/kit.hpp"

#include <cstdio>

std::array<SoundRequestSlot, kSoundSlots> SoundRequest{};
std::array<int, kSoundSlots> SoundEffectHandles{};

namespace {

struct SoundEffectFile {
    int slot;
    const char* file;  // under dat/se/
};

// Which file each slot plays; the slots not listed stay empty (handle -1,
// the kit's "no sound", which plays nothing).
constexpr SoundEffectFile kSoundEffectFiles[] = {
    {0, "c_at.wav"},      {1, "cjump.wav"},    {2, "cdamage.wav"},  {3, "cdeath.wav"},
    {4, "balloon.wav"},   {5, "cursor.wav"},   {6, "decide.wav"},   {7, "fly.wav"},
    {8, "kick.wav"},      {10, "e_shot.wav"},  {11, "damage3.wav"}, {12, "nodam.wav"},
    {14, "balloon.wav"},  {15, "zuru.wav"},    {16, "frb.wav"},     {17, "fr00b.wav"},
    {20, "boad.wav"},     {21, "huttobi.wav"}, {25, "bdamage.wav"}, {26, "b_death.wav"},
    {30, "time_ex.wav"},  {31, "fun.wav"},     {32, "fr00.wav"},    {33, "fr01.wav"},
    {34, "fr02.wav"},     {35, "fr03.wav"},    {36, "fr04.wav"},    {37, "fr05.wav"},
    {38, "fr06.wav"},     {39, "fr07.wav"},    {40, "fire01.wav"},  {41, "fire02.wav"},
    {42, "b_shot.wav"},   {43, "btame.wav"},   {45, "b2s.wav"},     {46, "b2l.wav"},
    {47, "b2j.wav"},      {48, "b2k.wav"},     {50, "b3s.wav"},     {51, "b3z.wav"},
    {52, "b3c.wav"},      {53, "fr00.wav"},    {55, "don.wav"},     {56, "b2s.wav"},
    {60, "adon.wav"},     {61, "don.wav"},     {65, "b6l.wav"},     {66, "b2s.wav"},
    {67, "b6fs.wav"},
    {9, "locked.wav"},  // the stage select refuses a locked stage
};

constexpr int kPlayBuffers = 3;

}  // namespace

void LoadSoundEffects() {
    // The table skips some slots, such as 13, so all of them start at -1 before the listed ones
    // are filled.
    SoundEffectHandles.fill(-1);
    for (const SoundEffectFile& entry : kSoundEffectFiles) {
        char path[64];
        std::snprintf(path, sizeof path, "dat/se/%s", entry.file);
        SoundEffectHandles[entry.slot] = kit::LoadSound(path, kPlayBuffers);
    }
    // The volume is set per handle, so it has to follow the loading.
    ApplySoundVolume();
}

void ApplySoundVolume() {
    const int volume = VolumeToKit(SoundVolume);
    for (int handle : SoundEffectHandles) kit::SetSoundVolume(volume, handle);
}

void ClearSoundRequests() {
    for (SoundRequestSlot& request : SoundRequest) request.SoundRequested = 0;
}

// A slot requested several times in one frame plays once, in the mode asked for last, because each
// request overwrites the slot's fields.
void PlayRequestedSounds() {
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        if (SoundRequest[slot].SoundRequested != 1) continue;
        const int handle = SoundEffectHandles[slot];
        if (kit::IsSoundPlaying(handle) == 1) kit::StopSound(handle);
        kit::PlaySound(handle, SoundRequest[slot].SoundPlayMode, true);
    }
}
