// Any bytes as the settings file: every pad bit and volume level the reader
// keeps is one the pad mask and the volume table can take.
#include "audio/volume.hpp"
#include "core/input.hpp"
#include "frontend/settings_file.hpp"
#include "fuzz/fuzz_input.hpp"
#include "game/reset_all.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetAllGameState();
    WriteFuzzInput("config/config.cfg", data, size);
    SetDefaultSettings();
    ReadConfig();
    for (int32_t bit : PadButtonConfig) FuzzCheck(bit >= 0 && bit <= 15);
    FuzzCheck(MusicVolume >= 0 && MusicVolume <= 4 && SoundVolume >= 0 && SoundVolume <= 4);
    FuzzCheck(!ConfigFileText().empty());
    return 0;
}
