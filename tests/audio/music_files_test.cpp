// The built music against the game's loop tables: every piece is listed with
// the loop point the game gives it, is longer than that point, and joins its
// end to its loop point without a click.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "audio/music.hpp"
#include "content/manifest_file.hpp"
#include "game/stage_flow.hpp"

namespace {

const std::string kSource = FROSTLINE_SOURCE_DIR;
const std::string kData = std::string(FROSTLINE_BUILD_DIR) + "/dat/";

// The loop point the game sets for each piece.
std::map<std::string, int32_t> GameLoopPoints() {
    SetMusicLoopPoints();
    std::map<std::string, int32_t> loops = {
        {"bgm/ttl_0.ogg", MusicLoopMs[LoopTitle]},   {"bgm/adv_0.ogg", MusicLoopMs[LoopTalkA]},
        {"bgm/adv_1.ogg", MusicLoopMs[LoopTalkB]},   {"bgm/stg_0.ogg", MusicLoopMs[LoopStageA]},
        {"bgm/stg_1.ogg", MusicLoopMs[LoopStageB]},  {"bgm/lmt_0.ogg", MusicLoopMs[LoopLowTime]},
        {"bgm/end_0.ogg", MusicLoopMs[LoopEnding]},
    };
    for (size_t stage = 0; stage < MainAreaStarts.size(); ++stage) {
        loops["bgm/boss_" + std::to_string(stage) + ".ogg"] = MainAreaStarts[stage].bossMusicLoopMs;
    }
    return loops;
}

// The left channel of an Ogg Vorbis file at its own rate.
bool DecodeLeft(const std::string& path, std::vector<int>& left, long& rate) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return false;
    rate = ov_info(&file, -1)->rate;
    left.reserve(static_cast<size_t>(ov_pcm_total(&file, -1)));
    float** pcm = nullptr;
    int section = 0;
    long got = 0;
    while ((got = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
        for (long i = 0; i < got; ++i) left.push_back(static_cast<int>(pcm[0][i] * 32767.0f));
    }
    ov_clear(&file);
    return got == 0;
}

}  // namespace

TEST(MusicFiles, ListedWithTheGameLoopPointsAndLoopWithoutAClick) {
    std::vector<std::string> errors;
    const auto entries = ReadManifest(kSource + "/content/manifest-audio.txt", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    const std::map<std::string, int32_t> game = GameLoopPoints();

    std::map<std::string, int32_t> listed;
    for (const ManifestEntry& e : entries) {
        if (e.kind != "ogg") continue;
        ASSERT_EQ(e.details.rfind("loop=", 0), 0u) << e.path;
        listed[e.path] = std::atoi(e.details.c_str() + 5);
    }
    EXPECT_EQ(listed, game);

    for (const auto& [path, loopMs] : listed) {
        SCOPED_TRACE(path);
        std::vector<int> left;
        long rate = 0;
        ASSERT_TRUE(DecodeLeft(kData + path, left, rate));
        ASSERT_EQ(rate, 44100);
        const size_t loopFrame = static_cast<size_t>(loopMs) * 44100 / 1000;
        EXPECT_GT(left.size(), loopFrame + 10 * 44100u) << "a loop body of 10 s at least";
        EXPECT_LT(left.size(), 70 * 44100u);
        int largestStep = 0;
        for (size_t i = 1; i < left.size(); ++i) largestStep = std::max(largestStep, std::abs(left[i] - left[i - 1]));
        EXPECT_LE(std::abs(left[loopFrame] - left.back()), largestStep / 2)
            << "the jump from the end to the loop point is as smooth as the music itself";
    }
}
