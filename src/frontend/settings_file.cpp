/*
 * Moves the pad bits and the two volume levels between memory and the config file, using the
 * saved-list functions for damaged input and for writing. Reading fills PadButtonConfig and the
 * levels first, then copies five of the buttons into PendingButtons, the set meant for editing.
 * The field order in ReadConfig and ConfigFileText must stay the same, since the numbers are
 * matched by position alone.
 */
#include "frontend/settings_file.hpp"

#include <array>
#include <cstdio>

#include "audio/volume.hpp"
#include "core/input.hpp"
#include "frontend/saved_list.hpp"

PendingButtonSet PendingButtons{};

namespace {
constexpr const char* kConfigPath = "dat/config/config.cfg";
constexpr const char* kConfigName = "config.cfg";
// Two digits and their separator: "15," is consumed whole. A longer number leaves its comma behind
// as an empty field, which moves the fields after it by one place.
constexpr int kFieldChars = 3;
constexpr int32_t kHighestPadBit = 15;
constexpr int32_t kHighestLevel = 4;
// "/下,左,右,上,攻撃,ジャンプ,アンカー,スタート,ボム,BGM,SE" in Shift-JIS.
constexpr const char* kConfigHeader =
    "/\x89\xba,\x8d\xb6,\x89\x45,\x8f\xe3,\x8d\x55\x8c\x82,\x83\x57\x83\x83\x83\x93\x83\x76,"
    "\x83\x41\x83\x93\x83\x4a\x81\x5b,\x83\x58\x83\x5e\x81\x5b\x83\x67,\x83\x7b\x83\x80,BGM,SE";
// Indexed by action like PadButtonConfig, so the order here must follow the action numbers.
constexpr std::array<const char*, kPadActionCount> kActionNames{
    "pad bit of down", "pad bit of left", "pad bit of right", "pad bit of up", "pad bit of attack",
    "pad bit of jump", "pad bit of anchor", "pad bit of start", "pad bit of bomb"};

// The four directions are left out, as PendingButtonSet has no place for them.
void PendingFromConfig() {
    PendingButtons = {PadButtonConfig[ActionAttack], PadButtonConfig[ActionJump],
                      PadButtonConfig[ActionAnchor], PadButtonConfig[ActionStart],
                      PadButtonConfig[ActionBomb]};
}
}  // namespace

void SetDefaultSettings() {
    SetDefaultPadButtons();
    PendingFromConfig();
}

void ReadConfig() {
    ReadSavedList(
        kConfigPath,
        [](kit::FileHandle file) {
            // The header has commas of its own, which would otherwise be taken for fields.
            SkipListHeader(file);
            bool whole = true;
            for (int action = 0; action < kPadActionCount; ++action) {
                // The store stands to the left of &&, so it still runs after an earlier field has
                // failed; the other way round, one bad field would stop all later ones from being
                // read.
                whole = StoreListField(ReadListField(file, kFieldChars), 0, kHighestPadBit,
                                       PadButtonConfig[action], kConfigName, kActionNames[action]) &&
                        whole;
            }
            whole = StoreListField(ReadListField(file, kFieldChars), 0, kHighestLevel, MusicVolume,
                                   kConfigName, "music level") &&
                    whole;
            return StoreListField(ReadListField(file, kFieldChars), 0, kHighestLevel, SoundVolume,
                                  kConfigName, "effect level") &&
                   whole;
        },
        ConfigFileText);
    // Done once both copies are in, so the pending buttons match the settings finally in force,
    // also when no file could be opened.
    PendingFromConfig();
}

std::string ConfigFileText() {
    // Large enough for any values: eleven numbers of up to 11 characters, ten commas, CR LF and
    // the terminator make 134 bytes.
    char values[160];
    std::snprintf(values, sizeof values, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\r\n", PadButtonConfig[0],
                  PadButtonConfig[1], PadButtonConfig[2], PadButtonConfig[3], PadButtonConfig[4],
                  PadButtonConfig[5], PadButtonConfig[6], PadButtonConfig[7], PadButtonConfig[8],
                  MusicVolume, SoundVolume);
    return std::string(kConfigHeader) + "\r\n" + values;
}

void WriteConfig() { SaveList(kConfigPath, ConfigFileText()); }

void ResetSettingsFileState() { PendingButtons = {}; }
