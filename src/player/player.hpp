// The heroine: the operations that run her every frame, place her, draw her
// and her status display. Her record is in world/player_record.hpp.
#pragma once

#include <cstdint>

#include "terrain/collision.hpp"
#include "world/player_record.hpp"

// ---------------------------------------------------------------- record and states
void ResetPlayerState();   // zeros, for tests and the full game reset
void ResetPlayer();        // a new game
void PlacePlayer();        // start or restart of an area
void UpdatePlayer();       // once per play frame
void UpdatePlayerShapes();
void StepKnockback();

// ---------------------------------------------------------------- movement (player/movement.cpp)
void SteerPlayer();
void UpdateJump();
void ResolveTerrainContact();
void MovePlayer();
void PushOutSideways();
// The moving thing under her feet (a copy), or an all-zero record.
BlockCell FindSupport();
// The sideways speed of that thing (what the spray particles drift with).
double SupportVx();

// ---------------------------------------------------------------- damage, death, poses, drawing
void CheckPlayerDamage();
void CheckPlayerDeath();
void UpdateDeadPlayer();
void ChoosePlayerPose();
void DrawPlayer();
void DrawPlayerHud();
// The parts of her status display the boss area shows too: the hit-point
// frame and units, and the life icons.
void DrawPlayerHitPoints();
void DrawPlayerLives();
void LoadPlayerImages();
// Drawing helpers: whether she is drawn this frame, the cell of a pose's
// sheet at a timer (-1 for a pose with no sheet), and the clock gauge's
// segments (one per elapsed second) with their top and bottom.
bool PlayerVisible();
int PlayerSheetCell(int32_t pose, int32_t timer, int* sheet);
int32_t ClockGaugeSegments();
void ClockGaugeSegment(int32_t i, double* top, double* bottom);
