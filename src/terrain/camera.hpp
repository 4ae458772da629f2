// The follow camera of play (the Camera itself is in core/game_state.hpp).
#pragma once

// Moves Camera toward the heroine; held still while the bomb button is held.
void FollowCamera();
