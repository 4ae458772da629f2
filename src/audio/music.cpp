#include "audio/music.hpp"

#include "audio/volume.hpp"
#include "core/game_state.hpp"
#include "platform/kit.hpp"
#include "world/player_record.hpp"

#include <cstdio>

int32_t MusicState = MusicIdle;
int32_t MusicHandle = -1;
std::array<int32_t, kMusicLoopCount> MusicLoopMs{};

namespace {

// The piece held by MusicHandle, for the simulator's report and the tests.
struct MusicPieceRecord {
    char name[16];   // "<name>_<number>", empty when no piece is loaded
    int32_t loopMs;  // the loop point given to it
    int32_t loads;   // pieces loaded since the last reset
};
MusicPieceRecord MusicPiece{};

constexpr int kPlayBuffers = 3;

void FreeMusic() {
    kit::StopSound(MusicHandle);
    kit::DeleteHandle(MusicHandle);
    MusicHandle = -1;
    MusicPiece.name[0] = '\0';
}

void SwapMusic(const char* name, int number, int32_t loopMs) {
    FreeMusic();
    LoadMusic(name, number);
    kit::SetSoundLoopPoint(loopMs, MusicHandle);
    MusicPiece.loopMs = loopMs;
}

void StartMusic() { kit::PlaySound(MusicHandle, kit::PlayLoop, true); }

// Conversation B from the given stage on (threshold 3 before the boss, 2 after it).
void SwapToTalkMusic(int32_t thresholdStage) {
    if (StageIndex >= thresholdStage) {
        SwapMusic("adv", 1, MusicLoopMs[LoopTalkB]);
    } else {
        SwapMusic("adv", 0, MusicLoopMs[LoopTalkA]);
    }
}

void SwapToStageMusic() {
    if (StageIndex >= 3) {
        SwapMusic("stg", 1, MusicLoopMs[LoopStageB]);
    } else {
        SwapMusic("stg", 0, MusicLoopMs[LoopStageA]);
    }
}

bool TimeIsLow() {
    return static_cast<double>(TimeLeft) <= static_cast<double>(TimeLimit) / 4.0;
}

// After the third conversation: the fifth stage leads to the ending unless the
// heroine still has all her lives; the sixth always does.
int32_t StateAfterThirdTalk() {
    if (StageIndex == 5 || (StageIndex == 4 && Player.lives < kPlayerStartLives)) {
        return MusicAwaitEnding;
    }
    return MusicAwaitStage;
}

// Tests the current state against the scene once. Returns true when the
// machine moved to a state that must be tested again in this frame.
bool StepMusicState() {
    switch (MusicState) {
    case MusicIdle:
        // The title piece is loaded at the opening, or at the title menu when a
        // stage played from the stage select comes back to it directly.
        if (SceneId != SceneOpening && SceneId != SceneTitle) return false;
        SwapMusic("ttl", 0, MusicLoopMs[LoopTitle]);
        MusicState = MusicTitleLoaded;
        return true;
    case MusicTitleLoaded:
        if (SceneId != SceneTitle) return false;
        StartMusic();
        MusicState = MusicFree;
        return true;
    case MusicFree:
        switch (SceneId) {
        case SceneLoadTalk1: SwapMusic("adv", 0, MusicLoopMs[LoopTalkA]); break;
        case SceneLoadTalk2: SwapToTalkMusic(3); break;
        case SceneLoadTalk3: SwapToTalkMusic(2); break;
        case SceneStageStart:
            SwapToStageMusic();
            MusicState = MusicStageLoaded;
            return true;
        default: return false;
        }
        MusicState = MusicTalkLoaded;
        return true;
    case MusicTalkLoaded:
        switch (SceneId) {
        case SceneTalk1: MusicState = MusicAwaitStage; break;
        case SceneTalk2: MusicState = MusicAwaitBoss; break;
        case SceneTalk3: MusicState = StateAfterThirdTalk(); break;
        default: return false;
        }
        StartMusic();
        return true;
    case MusicAwaitStage:
        if (SceneId != SceneStageStart && SceneId != SceneAreaRestart) return false;
        SwapToStageMusic();
        MusicState = MusicStageLoaded;
        return true;
    case MusicStageLoaded:
        if (SceneId != SceneStagePlay) return false;
        StartMusic();
        MusicState = MusicStagePlaying;
        return true;
    case MusicStagePlaying:
        if (SceneId == SceneStagePlay && TimeIsLow()) {
            SwapMusic("lmt", 0, MusicLoopMs[LoopLowTime]);
            StartMusic();
            MusicState = MusicFree;
        } else if (SceneId == SceneLoadTalk2) {
            SwapToTalkMusic(3);
            MusicState = MusicTalkLoaded;
        }
        return false;
    case MusicAwaitBoss:
        if (SceneId != SceneBossStart) return false;
        SwapMusic("boss", StageIndex, MusicLoopMs[LoopBoss]);
        MusicState = MusicBossLoaded;
        return true;
    case MusicBossLoaded:
        if (SceneId != SceneBossFight) return false;
        StartMusic();
        MusicState = MusicFree;
        return false;
    case MusicAwaitEnding:
        if (SceneId != SceneLoadTalk4) return false;
        SwapMusic("end", 0, MusicLoopMs[LoopEnding]);
        MusicState = MusicEndingLoaded;
        return true;
    case MusicEndingLoaded:
        if (SceneId != SceneTalk4) return false;
        StartMusic();
        MusicState = MusicIdle;
        return false;
    default:
        return false;
    }
}

}  // namespace

void SetMusicLoopPoints() {
    MusicLoopMs = {0, 6857, 0, 6159, 14400, 0, 0, 16609};
}

void SetBossMusicLoopPoint(int32_t loopMs) { MusicLoopMs[LoopBoss] = loopMs; }

void LoadMusic(const char* name, int number) {
    char path[64];
    std::snprintf(path, sizeof path, "dat/bgm/%s_%d.ogg", name, number);
    MusicHandle = kit::LoadSound(path, kPlayBuffers);
    std::snprintf(MusicPiece.name, sizeof MusicPiece.name, "%s_%d", name, number);
    MusicPiece.loopMs = 0;
    ++MusicPiece.loads;
    ApplyMusicVolume();
}

void ApplyMusicVolume() { kit::SetSoundVolume(VolumeToKit(MusicVolume), MusicHandle); }

void UpdateMusic() {
    // Every transition leads to a later scene of the journey, so the
    // fall-through chain ends within a few steps.
    while (StepMusicState()) {
    }
    if (SceneId == SceneGameOver) {
        FreeMusic();
        MusicState = MusicIdle;
    }
}

const char* CurrentMusicPiece() { return MusicPiece.name[0] != '\0' ? MusicPiece.name : nullptr; }

int32_t CurrentMusicLoopMs() { return MusicPiece.loopMs; }

int MusicLoadCount() { return MusicPiece.loads; }

void ResetMusicState() {
    MusicState = MusicIdle;
    MusicHandle = -1;
    MusicLoopMs = {};
    MusicPiece = MusicPieceRecord{};
}
