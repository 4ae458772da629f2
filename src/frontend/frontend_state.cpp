/*
 * Gathers the front end's boot loading, its reset and its share of the state hash, each as a plain
 * run of calls into the separate screens and lists. The data itself stays in those modules'
 * globals, which the loaders fill and the reset puts back.
 */
#include "frontend/frontend_state.hpp"

#include "frontend/clear_time.hpp"
#include "frontend/key_hints.hpp"
#include "frontend/options_screen.hpp"
#include "frontend/pause_menu.hpp"
#include "frontend/rank_list.hpp"
#include "frontend/saved_list.hpp"
#include "frontend/settings_file.hpp"
#include "frontend/stage_select.hpp"
#include "frontend/stage_select_state.hpp"
#include "frontend/title_menu.hpp"
#include "frontend/unlock_list.hpp"

void LoadOptionAndTitleImages() {
    LoadOptionImages();
    LoadTitleImages();
}

void LoadSettings() {
    SetDefaultSettings();
    ReadConfig();
}

void LoadRanking() {
    LoadRankImages();
    ReadRankList();
}

void LoadStageSelect() {
    LoadStageSelectImages();
    ReadUnlockList();
}

// The options pictures' handles go back to -1 too, so they must be loaded again before that screen
// is drawn.
void ResetFrontendState() {
    ResetStageSelectState();
    ResetUnlockListState();
    ResetRankListState();
    ResetSettingsFileState();
    ResetSavedListReports();
    ResetTitleMenuState();
    ResetOptionsScreenState();
    ResetStageSelectScreenState();
    ResetClearTimeState();
    ResetPauseMenuState();
    ResetKeyHintState();
}

void HashFrontendState(StateHasher& hasher) {
    hasher.Add(StageSelectPlay);
    hasher.Add(StageUnlocked);
    hasher.Add(RankTimes);
    hasher.Add(NewRankPlace);
    hasher.Add(PendingButtons);
    // The braced list compiles only while all its entries share one type.
    for (int32_t value : {TitlePhase, TitleCursor, OptionCursor, SelectCursor, SelectedStage, SelectFadeCount,
                          PauseCursorStage, PauseCursorBoss}) {
        hasher.Add(value);
    }
}
