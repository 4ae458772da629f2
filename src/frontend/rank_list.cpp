#include "frontend/rank_list.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/game_state.hpp"
#include "frontend/saved_list.hpp"

std::array<std::array<int32_t, kRankPlaces>, kStageCount> RankTimes{};

namespace {
constexpr const char* kRankPath = "dat/list/rank.lst";
constexpr int kFieldChars = 5;
// A place that no copy of the list has given a time yet, while it is read.
constexpr int32_t kNoTime = -1;

// A place no copy gave a time for (a damaged or missing list, in the data
// tree as well) is an empty place: it goes to the end of its row, after the
// times that were read, and holds the longest time the ranking shows, so a
// clear under 999 seconds enters ahead of it and pushes out no time read.
void MoveEmptyPlacesLast() {
    for (auto& row : RankTimes) {
        const auto empty =
            std::stable_partition(row.begin(), row.end(), [](int32_t time) { return time != kNoTime; });
        std::fill(empty, row.end(), kLongestRankTime);
    }
}
}  // namespace

void ReadRankList() {
    for (auto& row : RankTimes) row.fill(kNoTime);
    ReadSavedList(
        kRankPath,
        [](kit::FileHandle file) {
            bool whole = true;
            for (auto& row : RankTimes) {
                ListField field;
                for (int32_t& time : row) {
                    field = ReadListField(file, kFieldChars);
                    whole = StoreListField(field, 0, kLongestRankTime, time, "rank.lst", "time") && whole;
                }
                // A row whose last field did not end its line (a time of four
                // digits fills the field before the CR LF) drops the rest of
                // that line, so the rows after it stay in their places.
                if (!field.endedLine) SkipListHeader(file);
            }
            return whole;
        },
        RankListText, MoveEmptyPlacesLast);
}

std::string RankListText() {
    std::string text;
    for (const auto& row : RankTimes) {
        char line[128];
        std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\r\n", row[0], row[1], row[2],
                      row[3], row[4], row[5], row[6], row[7], row[8], row[9]);
        text += line;
    }
    return text;
}

void WriteRankList() { SaveList(kRankPath, RankListText()); }

int32_t InsertRank(int32_t stage) {
    if (stage < 0 || stage >= kStageCount) return kRankPlaces;
    auto& row = RankTimes[static_cast<size_t>(stage)];
    const int32_t t = ElapsedSeconds;
    // One bubble pass upward from the tenth place. The new time's place is
    // followed through the swaps it takes part in, so a row left unsorted by
    // a damaged file cannot move it to a place it does not hold.
    int32_t place = kRankPlaces;
    if (row[kRankPlaces - 1] > t) {
        row[kRankPlaces - 1] = t;
        place = kRankPlaces - 1;
    }
    for (int32_t k = kRankPlaces - 2; k >= 0; --k) {
        const auto upper = static_cast<size_t>(k);
        if (row[upper] > row[upper + 1]) {
            std::swap(row[upper], row[upper + 1]);
            if (place == k + 1) place = k;
        }
    }
    return place;
}

void ResetRankListState() { RankTimes = {}; }
