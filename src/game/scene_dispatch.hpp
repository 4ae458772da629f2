// The scene state machine: one handler per SceneId, then the frame tail.
#pragma once

// Once a frame: clears the sound requests, runs the current scene's handler,
// then plays the requested sounds, steps the music and handles the pause key.
void DispatchScene();

// Scene 0: every start-up load, in a fixed order; then scene 1.
void BootGame();
// Scene 1: the new-game reset; then scene 4.
void ResetNewGame();
// Scene 40: counts one second of blank frames, then shuts the platform down and ends the process.
void RunExitScene();
