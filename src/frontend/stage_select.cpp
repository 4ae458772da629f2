/*
 * Draws the stage list and turns the player's input into a stage start or a return to the title.
 * Each frame draws first, then moves the cursor, then acts on the highlighted row, so the effect
 * of an input is seen in the next frame. SelectedStage follows the cursor over the stage rows and
 * picks the times shown, while SelectFadeCount drives the brightness ramp. A locked stage changes
 * no scene; it only starts a sound and a timed message.
 */
#include "frontend/stage_select.hpp"

#include <cstdio>

#include "audio/sound_request.hpp"
#include "core/fonts.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "frontend/clear_time.hpp"
#include "frontend/hint_text.hpp"
#include "frontend/key_hints.hpp"
#include "frontend/menu_input.hpp"
#include "frontend/outlined_text.hpp"
#include "frontend/stage_select_state.hpp"

int32_t SelectCursor = 0;
int32_t SelectedStage = 0;
int32_t SelectFadeCount = 0;
int32_t LockedMessageFrames = 0;
StageSelectImageSet StageSelectImages{-1, -1, -1, {-1, -1, -1, -1, -1, -1}, -1};

namespace {
constexpr int kCursorSound = 5;
constexpr int kDecideSound = 6;
constexpr int kRowX = 55;
constexpr int32_t kRampFrames = 60;
constexpr int kLockedSound = 9;
constexpr int32_t kLockedMessageLength = 120;
// The locked-stage message: centred in the times panel, where an open stage's times would be.
constexpr int kMessageCentreX = 425;
constexpr int kMessageTop = 230;
constexpr int kMessageLineStep = 32;
constexpr int kHintY = 552;

void DrawLockedStageMessage() {
    int y = kMessageTop;
    for (const char* line : CurrentHintTexts().lockedStage) {
        const int width = kit::MeasureTextF(line, FontSmall);
        DrawOutlinedText(kMessageCentreX - width / 2, y, ColourWhite, MenuOutlineColour(), FontSmall, line);
        y += kMessageLineStep;
    }
}

// Rows are 60 pixels apart from 100 down, so the back row, row 6, lies at 460.
int RowY(int32_t row) { return 100 + 60 * row; }

// The range test comes first because the back row is passed here too and has no entry in
// StageUnlocked.
bool IsOpenStage(int32_t row) {
    return row >= 0 && row < kStageCount && StageUnlocked[static_cast<size_t>(row)] == 1;
}

void DrawStageSelect() {
    for (int32_t row = 0; row < kStageCount; ++row) {
        int width = 0, height = 0;
        kit::GetImageSize(StageSelectImages.stages[static_cast<size_t>(row)], &width, &height);
    }
    kit::SetDrawTint(Brightness, Brightness, Brightness);
    kit::DrawImage(0, 0, StageSelectImages.background, true);
    // Additive blending is for the bar alone; it has to be switched off again before the rows are
    // drawn, or they would be added to the background as well.
    kit::SetBlendMode(kit::BlendAdd, 255);
    kit::DrawImage(0, RowY(SelectCursor), StageSelectImages.bar, true);
    kit::SetBlendMode(kit::BlendNone, 0);
    for (int32_t row = 0; row < kStageCount; ++row) {
        const kit::ImageHandle picture =
            IsOpenStage(row) ? StageSelectImages.stages[static_cast<size_t>(row)] : StageSelectImages.locked;
        kit::DrawImage(kRowX, RowY(row), picture, true);
    }
    kit::DrawImage(kRowX, RowY(kSelectBackRow), StageSelectImages.back, true);
    // The cursor is tested but SelectedStage is shown: on the back row SelectedStage still names
    // the last stage visited, and the test keeps its times hidden.
    if (IsOpenStage(SelectCursor)) DrawRankList(SelectedStage);
    if (LockedMessageFrames > 0) DrawLockedStageMessage();
    DrawKeyHints(kMenuHints, 400, kHintY);
}

// Attack on a locked stage: the locked sound and, for a while, the message.
void RefuseLockedStage() {
    RequestSound(kLockedSound);
    // Set after this frame's drawing and counted down after each later one, so the message is
    // drawn in the next 120 frames. Pressing attack again starts the count anew.
    LockedMessageFrames = kLockedMessageLength;
}

// The highlighted row's action; true when a choice was made.
bool RunSelectRow() {
    if (SelectCursor >= 0 && SelectCursor < kStageCount) {
        // Set before attack is looked at, so merely highlighting a row, even a locked one, selects
        // its times for the next frame.
        SelectedStage = SelectCursor;
        if (!ActionPressed(ActionAttack)) return false;
        if (!IsOpenStage(SelectCursor)) {
            RefuseLockedStage();
            return false;
        }
        StageSelectPlay = 1;
        StageIndex = SelectCursor;
        SceneId = SceneStageStart;
    } else {
        if (!ActionPressed(ActionAttack)) return false;
        SceneId = SceneTitle;
        // Going back also clears the flag, so it does not stay at 1 from a stage chosen earlier.
        StageSelectPlay = 0;
    }
    RequestSound(kDecideSound);
    // Restarts the ramp for the next visit. RunStageSelect still raises the count to 1 in this
    // same frame, so that visit adds 4 on 59 frames before Brightness is set to 255.
    SelectFadeCount = 0;
    return true;
}
}  // namespace

void LoadStageSelectImages() {
    StageSelectImages.background = kit::LoadImage("dat/img/select/sb02.dat");
    StageSelectImages.bar = kit::LoadImage("dat/img/select/sb01.dat");
    StageSelectImages.locked = kit::LoadImage("dat/img/select/stage/secret.dat");
    char path[64];
    for (size_t stage = 0; stage < StageSelectImages.stages.size(); ++stage) {
        // File numbers start at 1 while stages are counted from 0: stage 0 loads stage1.dat.
        std::snprintf(path, sizeof path, "dat/img/select/stage/stage%zu.dat", stage + 1);
        StageSelectImages.stages[stage] = kit::LoadImage(path);
    }
    StageSelectImages.back = kit::LoadImage("dat/img/select/stage/return.dat");
}

void RunStageSelect() {
    DrawStageSelect();
    if (LockedMessageFrames > 0) --LockedMessageFrames;
    // The move comes before RunSelectRow, so attack pressed in the same frame acts on the new row.
    // Clearing the message here, and not later, lets a refusal on that new row start its own.
    if (MoveMenuCursor(SelectCursor, kSelectBackRow)) {
        RequestSound(kCursorSound);
        LockedMessageFrames = 0;
    }
    const bool chosen = RunSelectRow();
    if (chosen || SelectFadeCount < kRampFrames) {
        Brightness += 4;
    } else {
        Brightness = 255;
    }
    // Only the first 60 frames matter: the count stops there instead of growing for ever.
    if (SelectFadeCount < kRampFrames) ++SelectFadeCount;
}

void ResetStageSelectScreenState() {
    SelectCursor = 0;
    SelectedStage = 0;
    SelectFadeCount = 0;
    LockedMessageFrames = 0;
    StageSelectImages = {-1, -1, -1, {-1, -1, -1, -1, -1, -1}, -1};
}
