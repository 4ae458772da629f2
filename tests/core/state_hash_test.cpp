// The state hash sees every part of the state it covers and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "audio/music.hpp"
#include "audio/sound_request.hpp"
#include "core/frame_pacer.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "game/reset_all.hpp"
#include "core/run_stats.hpp"
#include "core/state_hash.hpp"
#include "game/game_hash.hpp"
#include "frontend/stage_select_state.hpp"
#include "player/player.hpp"

namespace {
// Checks which state HashGameState covers and that StateHasher computes FNV-1a. Starting from a
// reset game, each case changes one value, expects another hash, then resets and expects the first
// hash again. The cases therefore depend on ResetAllGameState restoring whatever they change; a
// leftover fails in the case that caused it.
TEST(StateHash, EachPartOfTheStateChangesTheHashAndTheResetRestoresIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Each value must differ from the one the reset gives, or the hash has nothing to notice.
    const std::vector<Case> cases = {
        {"scene", [] { SceneId = 21; }},
        {"brightness", [] { Brightness = 1; }},
        {"stage", [] { StageIndex = 2; }},
        {"camera", [] { Camera.y = 0.5; }},
        {"clock", [] { ClockFrames = 59; }},
        {"key hold", [] { KeyHold[255] = 1; }},
        {"pad hold", [] { PadHold[0] = 1; }},
        {"pad config", [] { PadButtonConfig[ActionBomb] = 7; }},
        {"pacer", [] { Pacer.FrameSlot = 3; }},
        {"stats", [] { Stats.boss_hits = 1; }},
        {"stage select", [] { StageSelectPlay = 1; }},
        {"sound request", [] { RequestSound(79, 1); }},
        {"music", [] { MusicState = MusicStagePlaying; }},
        {"player", [] { Player.x = 1; }},
    };
    ResetAllGameState();
    const auto base = HashGameState();
    // Hashing twice shows that taking the hash neither changes the state nor varies by itself.
    EXPECT_EQ(HashGameState(), base);
    for (const Case& c : cases) {
        c.change();
        EXPECT_NE(HashGameState(), base) << c.what;
        ResetAllGameState();
        EXPECT_EQ(HashGameState(), base) << c.what;
    }
}

TEST(StateHash, HasherIsFnv1a) {
    StateHasher hasher;
    // With no bytes added, the value is the 64-bit FNV offset basis. The result for "a" also fixes
    // the order of steps, xor before multiply; FNV-1 does them the other way round and ends
    // elsewhere.
    EXPECT_EQ(hasher.Value(), 0xcbf29ce484222325ull);
    hasher.AddBytes("a", 1);
    EXPECT_EQ(hasher.Value(), 0xaf63dc4c8601ec8cull);
}
}  // namespace
