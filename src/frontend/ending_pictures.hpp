// The two pictures that close a game: game over and the ending.
#pragma once

constexpr int kEndingFrames = 500;

// Scene 39: the game-over picture through the opening's fade; attack skips; then scene 1.
void ShowGameOver();
// Scene 37: the ending picture of the last stage played, 500 frames, fading
// out at the end; then scene 1. It cannot be skipped.
void ShowEnding();
