// The front end's state as a whole: boot loading, reset and hash.
#pragma once

#include "core/state_hash.hpp"

// Boot step 7: the options pictures, then the title pictures.
void LoadOptionAndTitleImages();
// Boot step 8: the default pad buttons, then the settings file over them.
void LoadSettings();
// Boot step 10: the ranking pictures and the rank list.
void LoadRanking();
// Boot step 11: the stage-select pictures and the unlock list.
void LoadStageSelect();

// Every front-end record back to its program-start value.
void ResetFrontendState();
void HashFrontendState(StateHasher& hasher);
