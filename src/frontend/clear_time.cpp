/*
 * Plays the screen that follows a cleared stage, with FadeFrame as its clock. Frame 0 enters the
 * time in the ranking and saves it, the next frames show the time and then the ranking with the
 * new row blinking, and the end of the count chooses the next scene. The ranking rows can also be
 * drawn alone, without the clock, for a given stage.
 */
#include "frontend/clear_time.hpp"

#include <cstdio>

#include "audio/sound_request.hpp"
#include "core/fonts.hpp"
#include "core/game_state.hpp"
#include "frontend/stage_select_state.hpp"
#include "world/player_record.hpp"

// One past the last row, so it matches none and nothing blinks.
int32_t NewRankPlace = kRankPlaces;
RankImageSet RankImages{};

namespace {
constexpr int kClearSound = 16;
constexpr std::array<const char*, kRankPlaces> kPlaceNames{"1st", "2nd", "3rd", "4th", "5th",
                                                           "6th", "7th", "8th", "9th", "10th"};

// A digit of a shown time; a time beyond three digits shows 0 in its place.
int32_t ShownDigit(int32_t value) { return value >= 0 && value <= 9 ? value : 0; }

struct ThreeDigits {
    int32_t hundreds, tens, units;
};
ThreeDigits Split(int32_t time) {
    // 75 gives 0, 7, 5. For 1234 the hundreds come to 12, which is shown as 0, so the screen reads
    // 034.
    return {ShownDigit(time / 100), ShownDigit(time / 10 % 10), ShownDigit(time % 10)};
}

// Does no range check of its own; d must be 0 to 9, as Split makes sure.
kit::ImageHandle RankDigit(int32_t d) { return RankImages.digits[static_cast<size_t>(d)]; }

bool IsStage(int32_t stage) { return stage >= 0 && stage < kStageCount; }

// Stage and place index the tables directly, so callers check the stage first.
void DrawRankRow(int32_t stage, int32_t place, float labelX, float y, float firstDigitX, float digitStep) {
    const ThreeDigits digits = Split(RankTimes[static_cast<size_t>(stage)][static_cast<size_t>(place)]);
    kit::DrawImageRotatedF(labelX, y, 1.0, 0.0, RankImages.places[static_cast<size_t>(place)], true);
    kit::DrawImageRotatedF(firstDigitX, y, 1.0, 0.0, RankDigit(digits.hundreds), true);
    kit::DrawImageRotatedF(firstDigitX + digitStep, y, 1.0, 0.0, RankDigit(digits.tens), true);
    kit::DrawImageRotatedF(firstDigitX + 2 * digitStep, y, 1.0, 0.0, RankDigit(digits.units), true);
}

void DrawClearTime(int32_t f) {
    if (f >= 60 && f < 220) {
        // The clock goes up by one per call, so testing for equality plays the sound once.
        if (f == 60) RequestSound(kClearSound);
        kit::DrawImage(256, 200, FrontPictures.clearTimeHeading, true);
    }
    if (f >= 100 && f < 220) {
        if (f == 100) RequestSound(kClearSound);
        const ThreeDigits digits = Split(ElapsedSeconds);
        kit::DrawImage(200, 235, PlayerImages.chainDigits[static_cast<size_t>(digits.hundreds)], true);
        kit::DrawImage(265, 235, PlayerImages.chainDigits[static_cast<size_t>(digits.tens)], true);
        kit::DrawImage(330, 235, PlayerImages.chainDigits[static_cast<size_t>(digits.units)], true);
        kit::DrawImage(415, 255, FrontPictures.secondsSign, true);
    }
}

void DrawRanking(int32_t f) {
    // Starts on the very frame at which DrawClearTime stops, so the two never overlap.
    if (f < 220 || f >= kClearTimeFrames || !IsStage(StageIndex)) return;
    kit::DrawImageRotated(250, 100, 1.0, 0.0, RankImages.stages[static_cast<size_t>(StageIndex)], true);
    kit::DrawImageRotated(430, 100, 1.0, 0.0, RankImages.heading, true);
    for (int32_t row = 0; row < kRankPlaces; ++row) {
        if (RankRowShown(row, f)) DrawRankRow(StageIndex, row, 250, 200.0f + 30 * row, 400, 30);
    }
}
}  // namespace

bool RankRowShown(int32_t row, int32_t f) {
    // Rows come in five frames apart: row 0 at 220, row 9 at 265, so all ten stand before the
    // blinking starts at 270.
    if (f < 220 + 5 * row) return false;
    if (row != NewRankPlace || f < 270 || f >= 400) return true;
    // Ten frames shown, ten hidden: 270 to 279 on, 280 to 289 off. The last stretch, 390 to 399,
    // is on, so the row passes into steady display without a jump.
    return (f - 270) % 20 < 10;
}

void LoadRankImages() {
    RankImages.heading = kit::LoadImage("dat/img/rank/rank.dat");
    char path[64];
    for (size_t place = 0; place < kPlaceNames.size(); ++place) {
        std::snprintf(path, sizeof path, "dat/img/rank/char/%s.dat", kPlaceNames[place]);
        RankImages.places[place] = kit::LoadImage(path);
    }
    for (size_t stage = 0; stage < RankImages.stages.size(); ++stage) {
        // Stage files are numbered from 1, while the digit files below start at 0.
        std::snprintf(path, sizeof path, "dat/img/rank/stage/stage%zu.dat", stage + 1);
        RankImages.stages[stage] = kit::LoadImage(path);
    }
    for (size_t d = 0; d < RankImages.digits.size(); ++d) {
        std::snprintf(path, sizeof path, "dat/img/rank/num/%zu.dat", d);
        RankImages.digits[d] = kit::LoadImage(path);
    }
}

void RunClearTime() {
    const int32_t f = FadeFrame;
    Brightness = 255;
    kit::SetDrawTint(255, 255, 255);
    // Done on one frame only, or the same time would be entered again and again.
    if (f == 0) {
        NewRankPlace = InsertRank(StageIndex);
        WriteRankList();
    }
    DrawClearTime(f);
    DrawRanking(f);
    // This screen is drawn at full brightness; what is drawn after it comes out at about half.
    Brightness = 127;
    kit::SetDrawTint(127, 127, 127);
    FadeFrame = f + 1;
    if (FadeFrame >= kClearTimeFrames) {
        // The clock is put back to 0 so that its next use starts from the beginning.
        FadeFrame = 0;
        SceneId = StageSelectPlay == 1 ? SceneResetGame : SceneLoadTalk2;
    }
}

void DrawRankList(int32_t stage) {
    if (!IsStage(stage)) return;
    for (int32_t place = 0; place < kRankPlaces; ++place) {
        DrawRankRow(stage, place, 350, 150.0f + 40 * place, 450, 30);
    }
}

void ResetClearTimeState() {
    NewRankPlace = kRankPlaces;
    RankImages.heading = -1;
    RankImages.places.fill(-1);
    RankImages.stages.fill(-1);
    RankImages.digits.fill(-1);
}
