// Music chosen by scene: one piece at a time, loaded, started, swapped and
// stopped by a small state machine stepped once a frame in the frame tail.
#pragma once

#include <array>
#include <cstdint>

// States of the music machine. Other subsystems write some of them directly:
// the new-game reset and "back to the title" write MusicIdle, a death in a
// main area MusicAwaitStage and a death in the boss area MusicAwaitBoss.
enum MusicStateValue : int32_t {
    MusicIdle = 0,           // nothing chosen; the opening screen loads the title piece
    MusicTitleLoaded = 1,    // title piece loaded, starts with the title menu
    MusicFree = 2,           // a piece may be playing; the next loading scene swaps
    MusicTalkLoaded = 3,     // conversation piece loaded, starts with the conversation
    MusicAwaitStage = 4,     // the next stage start or area restart swaps to the stage piece
    MusicStageLoaded = 5,    // stage piece loaded, starts with the first play frame
    MusicStagePlaying = 6,   // stage piece playing; watches the clock
    MusicAwaitBoss = 8,      // the boss start swaps to the boss piece
    MusicBossLoaded = 9,     // boss piece loaded, starts with the fight
    MusicAwaitEnding = 17,   // the ending conversation swaps to the ending piece
    MusicEndingLoaded = 18,  // ending piece loaded, starts with the ending conversation
};

// Loop restart points in milliseconds, by use.
enum MusicLoopIndex : int {
    LoopTitle = 0, LoopTalkA = 1, LoopTalkB = 2, LoopStageA = 3, LoopStageB = 4,
    LoopLowTime = 5, LoopBoss = 6, LoopEnding = 7,
};
constexpr int kMusicLoopCount = 8;

extern int32_t MusicState;
extern int32_t MusicHandle;  // kit sound handle of the loaded piece; -1 when none
extern std::array<int32_t, kMusicLoopCount> MusicLoopMs;

// New game: the loop table gets its fixed values (the boss entry 0 until a
// stage start writes it).
void SetMusicLoopPoints();
// Stage start: the boss piece of this stage restarts at loopMs.
void SetBossMusicLoopPoint(int32_t loopMs);

// Loads "dat/bgm/<name>_<number>.ogg" into MusicHandle and applies the music volume.
void LoadMusic(const char* name, int number);
// Sets VolumeToKit(MusicVolume) on the loaded piece.
void ApplyMusicVolume();
// Frame tail, after PlayRequestedSounds.
void UpdateMusic();

// The loaded piece as "<name>_<number>" (e.g. "stg_0"), or nullptr when none.
const char* CurrentMusicPiece();
// The loop point given to the loaded piece.
int32_t CurrentMusicLoopMs();
// Number of pieces loaded since the last reset (each swap loads one).
int MusicLoadCount();

// Zeroes the machine, the loop table and the piece record (MusicHandle -1);
// the kit's handle is not freed.
void ResetMusicState();
