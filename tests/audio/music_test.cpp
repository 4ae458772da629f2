#include <cstring>

#include "audio/music.hpp"
#include "audio/volume.hpp"
#include "audio_fixture.hpp"
#include "core/game_state.hpp"
#include "player/player.hpp"

namespace {

constexpr int kToneFrames = 44100;  // one second
int Tone(int i) { return i / 4; }   // the position shows in the mixed output

const char* const kPieces[] = {"ttl_0",  "adv_0",  "adv_1",  "stg_0",  "stg_1",  "lmt_0", "boss_0",
                               "boss_1", "boss_2", "boss_3", "boss_4", "boss_5", "end_0"};

// What the frame tail sees in one frame, and what the music machine must
// show after UpdateMusic. Fields left at their defaults keep the game state.
struct MusicFrame {
    int32_t scene;
    const char* piece;  // loaded piece after the frame, nullptr for none
    int32_t loopMs;     // loop point given to the loaded piece
    int loads;          // pieces loaded since the start of the sequence
    bool playing;
    int32_t state;
    int32_t stage = -1;       // StageIndex for this frame
    int32_t timeLeft = -1;    // TimeLeft for this frame
    int32_t lives = -1;       // the heroine's lives
    int32_t setState = -1;    // MusicState written by a handler (death, pause menu)
    int32_t bossLoop = -1;    // boss loop point written by a stage start
};

struct Sequence {
    const char* name;
    std::vector<MusicFrame> frames;
};

// Shorthand for a row that changes the situation before the tail runs.
MusicFrame With(MusicFrame frame, int32_t stage, int32_t timeLeft = -1, int32_t lives = -1,
                int32_t setState = -1, int32_t bossLoop = -1) {
    frame.stage = stage;
    frame.timeLeft = timeLeft;
    frame.lives = lives;
    frame.setState = setState;
    frame.bossLoop = bossLoop;
    return frame;
}

const std::vector<Sequence> kSequences = {
    {"usual journey, a death in the stage and in the boss fight, the next stage",
     {
         {SceneOpening, "ttl_0", 0, 1, false, MusicTitleLoaded},
         {SceneOpening, "ttl_0", 0, 1, false, MusicTitleLoaded},  // not during the opening screen
         {SceneTitle, "ttl_0", 0, 1, true, MusicFree},
         {SceneTitle, "ttl_0", 0, 1, true, MusicFree},
         {SceneLoadTalk1, "adv_0", 6857, 2, false, MusicTalkLoaded},
         {SceneTalk1, "adv_0", 6857, 2, true, MusicAwaitStage},
         {SceneTalk1, "adv_0", 6857, 2, true, MusicAwaitStage},
         With({SceneStageStart, "stg_0", 6159, 3, false, MusicStageLoaded}, 0, 150, -1, -1, 13935),
         {SceneStagePlay, "stg_0", 6159, 3, true, MusicStagePlaying},
         // A death in the main area: the restart loads the stage piece again.
         With({SceneAreaRestart, "stg_0", 6159, 4, false, MusicStageLoaded}, 0, -1, -1, MusicAwaitStage),
         {SceneStagePlay, "stg_0", 6159, 4, true, MusicStagePlaying},
         // A quarter of 150 is 37.5: 38 is not low, 37 is; then no switching back.
         With({SceneStagePlay, "stg_0", 6159, 4, true, MusicStagePlaying}, 0, 38),
         With({SceneStagePlay, "lmt_0", 0, 5, true, MusicFree}, 0, 37),
         With({SceneStagePlay, "lmt_0", 0, 5, true, MusicFree}, 0, 20),
         {SceneClearTime, "lmt_0", 0, 5, true, MusicFree},  // plays on through the clear time
         {SceneLoadTalk2, "adv_0", 6857, 6, false, MusicTalkLoaded},
         {SceneTalk2, "adv_0", 6857, 6, true, MusicAwaitBoss},
         {SceneBossStart, "boss_0", 13935, 7, false, MusicBossLoaded},
         {SceneBossFight, "boss_0", 13935, 7, true, MusicFree},
         // A death in the boss fight with lives left: the boss piece again.
         With({SceneBossStart, "boss_0", 13935, 8, false, MusicBossLoaded}, 0, -1, 2, MusicAwaitBoss),
         {SceneBossFight, "boss_0", 13935, 8, true, MusicFree},
         {SceneBossBeaten, "boss_0", 13935, 8, true, MusicFree},
         {SceneLoadTalk3, "adv_0", 6857, 9, false, MusicTalkLoaded},
         {SceneTalk3, "adv_0", 6857, 9, true, MusicAwaitStage},
         {SceneNextStage, "adv_0", 6857, 9, true, MusicAwaitStage},
         With({SceneStageStart, "stg_0", 6159, 10, false, MusicStageLoaded}, 1, 150, -1, -1, 16615),
         {SceneStagePlay, "stg_0", 6159, 10, true, MusicStagePlaying},
         // The stage piece still playing when the clear time leads to conversation 2.
         {SceneClearTime, "stg_0", 6159, 10, true, MusicStagePlaying},
         {SceneLoadTalk2, "adv_0", 6857, 11, false, MusicTalkLoaded},
     }},
    {"the B pieces from the third and fourth stages on",
     {
         With({SceneLoadTalk3, "adv_1", 0, 1, false, MusicTalkLoaded}, 2, -1, -1, MusicFree),
         With({SceneLoadTalk2, "adv_0", 6857, 2, false, MusicTalkLoaded}, 2, -1, -1, MusicFree),
         With({SceneStageStart, "stg_0", 6159, 3, false, MusicStageLoaded}, 2, 150, -1, MusicAwaitStage),
         With({SceneStageStart, "stg_1", 14400, 4, false, MusicStageLoaded}, 3, 150, -1, MusicAwaitStage, 12979),
         {SceneStagePlay, "stg_1", 14400, 4, true, MusicStagePlaying},
         {SceneLoadTalk2, "adv_1", 0, 5, false, MusicTalkLoaded},
         {SceneTalk2, "adv_1", 0, 5, true, MusicAwaitBoss},
         {SceneBossStart, "boss_3", 12979, 6, false, MusicBossLoaded},
     }},
    {"the fifth stage with a life lost ends the game",
     {
         With({SceneLoadTalk3, "adv_1", 0, 1, false, MusicTalkLoaded}, 4, -1, 2, MusicFree),
         {SceneTalk3, "adv_1", 0, 1, true, MusicAwaitEnding},
         {SceneNextStage, "adv_1", 0, 1, true, MusicAwaitEnding},
         With({SceneLoadTalk4, "end_0", 16609, 2, false, MusicEndingLoaded}, 5),
         {SceneTalk4, "end_0", 16609, 2, true, MusicIdle},
         {SceneEnding, "end_0", 16609, 2, true, MusicIdle},
         {SceneResetGame, "end_0", 16609, 2, true, MusicIdle},
         {SceneOpening, "ttl_0", 0, 3, false, MusicTitleLoaded},
     }},
    {"the fifth stage with all lives leads to the sixth, which ends the game",
     {
         With({SceneLoadTalk3, "adv_1", 0, 1, false, MusicTalkLoaded}, 4, -1, 3, MusicFree),
         {SceneTalk3, "adv_1", 0, 1, true, MusicAwaitStage},
         With({SceneStageStart, "stg_1", 14400, 2, false, MusicStageLoaded}, 5, 150, -1, -1, 0),
         {SceneStagePlay, "stg_1", 14400, 2, true, MusicStagePlaying},
         {SceneLoadTalk2, "adv_1", 0, 3, false, MusicTalkLoaded},
         {SceneTalk2, "adv_1", 0, 3, true, MusicAwaitBoss},
         {SceneBossStart, "boss_5", 0, 4, false, MusicBossLoaded},
         {SceneBossFight, "boss_5", 0, 4, true, MusicFree},
         {SceneLoadTalk3, "adv_1", 0, 5, false, MusicTalkLoaded},
         {SceneTalk3, "adv_1", 0, 5, true, MusicAwaitEnding},
         With({SceneLoadTalk4, "end_0", 16609, 6, false, MusicEndingLoaded}, 6),
         {SceneTalk4, "end_0", 16609, 6, true, MusicIdle},
     }},
    {"game over stops the music until the next opening screen",
     {
         With({SceneBossStart, "boss_1", 16615, 1, false, MusicBossLoaded}, 1, -1, 1, MusicAwaitBoss, 16615),
         {SceneBossFight, "boss_1", 16615, 1, true, MusicFree},
         {SceneGameOver, nullptr, 0, 1, false, MusicIdle},
         {SceneGameOver, nullptr, 0, 1, false, MusicIdle},
         {SceneResetGame, nullptr, 0, 1, false, MusicIdle},
         {SceneOpening, "ttl_0", 0, 2, false, MusicTitleLoaded},
         {SceneTitle, "ttl_0", 0, 2, true, MusicFree},
     }},
    {"back to the title from a pause menu, and a stage chosen in the stage select",
     {
         With({SceneStageStart, "stg_0", 6159, 1, false, MusicStageLoaded}, 0, 150, -1, MusicFree),
         {SceneStagePlay, "stg_0", 6159, 1, true, MusicStagePlaying},
         {ScenePausedStage, "stg_0", 6159, 1, true, MusicStagePlaying},
         With({SceneResetGame, "stg_0", 6159, 1, true, MusicIdle}, 0, -1, -1, MusicIdle),
         {SceneOpening, "ttl_0", 0, 2, false, MusicTitleLoaded},
         {SceneTitle, "ttl_0", 0, 2, true, MusicFree},
         {SceneStageSelect, "ttl_0", 0, 2, true, MusicFree},
         With({SceneStageStart, "stg_1", 14400, 3, false, MusicStageLoaded}, 4, 150),
         {SceneStagePlay, "stg_1", 14400, 3, true, MusicStagePlaying},
     }},
};

}  // namespace

class Music : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // WAV data under the music names: the kit reads the format from the file's contents.
        for (const char* piece : kPieces) WriteTone(std::string("bgm/") + piece + ".ogg", kToneFrames, Tone);
        NewGame();
    }
    // The state a new game leaves, with the previous piece freed.
    void NewGame() {
        kit::DeleteHandle(MusicHandle);
        ResetAllGameState();
        SetMusicLoopPoints();
        MusicState = MusicIdle;
        Player.lives = kPlayerStartLives;
        TimeLimit = TimeLeft = 150;
    }
};

TEST_F(Music, FollowsTheScenesFrameByFrame) {
    for (const Sequence& sequence : kSequences) {
        SCOPED_TRACE(sequence.name);
        NewGame();
        int row = 0;
        for (const MusicFrame& frame : sequence.frames) {
            SCOPED_TRACE("frame " + std::to_string(++row));
            if (frame.stage >= 0) StageIndex = frame.stage;
            if (frame.timeLeft >= 0) TimeLeft = frame.timeLeft;
            if (frame.lives >= 0) Player.lives = frame.lives;
            if (frame.setState >= 0) MusicState = frame.setState;
            if (frame.bossLoop >= 0) SetBossMusicLoopPoint(frame.bossLoop);
            SceneId = frame.scene;

            UpdateMusic();

            EXPECT_EQ(MusicState, frame.state);
            EXPECT_EQ(MusicLoadCount(), frame.loads);
            if (frame.piece == nullptr) {
                EXPECT_EQ(CurrentMusicPiece(), nullptr);
                EXPECT_EQ(MusicHandle, -1);
                continue;
            }
            ASSERT_NE(CurrentMusicPiece(), nullptr);
            EXPECT_STREQ(CurrentMusicPiece(), frame.piece);
            EXPECT_EQ(CurrentMusicLoopMs(), frame.loopMs);
            EXPECT_EQ(kit::IsSoundPlaying(MusicHandle), frame.playing ? 1 : 0);
        }
    }
}

TEST_F(Music, EverySwapFreesThePieceBeforeLoadingTheNext) {
    SceneId = SceneOpening;
    UpdateMusic();
    const int firstHandle = MusicHandle;
    ASSERT_GE(firstHandle, 0);
    for (int death = 0; death < 100; ++death) {
        MusicState = MusicAwaitStage;
        SceneId = SceneAreaRestart;
        UpdateMusic();
        SceneId = SceneStagePlay;
        UpdateMusic();
    }
    EXPECT_EQ(MusicLoadCount(), 101);
    EXPECT_EQ(MusicHandle, firstHandle) << "the kit reuses the freed handle: nothing was kept";
    EXPECT_EQ(kit::IsSoundPlaying(MusicHandle), 1);
}

TEST_F(Music, VolumeLevelAppliesToTheLoadedPiece) {
    MusicVolume = 2;
    SceneId = SceneOpening;
    UpdateMusic();
    SceneId = SceneTitle;
    UpdateMusic();
    EXPECT_EQ(Mix(9)[8], Tone(8) * 91 / 255);
    MusicVolume = 4;
    ApplyMusicVolume();
    EXPECT_EQ(Mix(1)[0], Tone(9));
}

TEST_F(Music, ALoopedPieceRestartsAtItsLoopPoint) {
    // The title piece with a loop point of 250 ms: after its last sample the
    // mixer goes on with the sample at 250 ms, and so on at every pass.
    MusicLoopMs[LoopTitle] = 250;
    MusicVolume = 4;  // full kit volume: the samples come out unchanged
    const int loopFrame = 250 * kit::kAudioRate / 1000;
    SceneId = SceneOpening;
    UpdateMusic();
    SceneId = SceneTitle;
    UpdateMusic();
    const int length = kToneFrames - loopFrame;
    const std::vector<int> out = Mix(kToneFrames + 2 * length + 10);
    for (int i : {0, 1, loopFrame, kToneFrames - 1}) EXPECT_EQ(out[i], Tone(i)) << "first pass, " << i;
    for (int pass = 0; pass < 2; ++pass) {
        const int start = kToneFrames + pass * length;
        for (int k : {0, 1, 100, length - 1}) {
            EXPECT_EQ(out[start + k], Tone(loopFrame + k)) << "pass " << pass + 2 << ", sample " << k;
        }
    }
}
