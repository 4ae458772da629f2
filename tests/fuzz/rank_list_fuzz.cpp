// Any bytes as the rank list: every time the reader keeps fits the three
// digits the ranking shows, and a new time still enters the table in order.
#include "core/game_state.hpp"
#include "frontend/rank_list.hpp"
#include "fuzz/fuzz_input.hpp"
#include "game/reset_all.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetAllGameState();
    WriteFuzzInput("list/rank.lst", data, size);
    ReadRankList();
    for (const auto& row : RankTimes) {
        for (int32_t time : row) FuzzCheck(time >= 0 && time <= kLongestRankTime);
    }
    ElapsedSeconds = 1;
    const int32_t place = InsertRank(0);
    FuzzCheck(place >= 0 && place <= kRankPlaces);
    return 0;
}
