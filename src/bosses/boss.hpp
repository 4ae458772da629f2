// The boss of a boss area (its record is in world/boss_record.hpp): the
// per-stage set-up, the framework step every boss shares (driver call, hurt
// and recovery, terrain, motion), the ice hit, the defeat, and the drawing of
// the boss and of the boss-area status display.
// Each stage's attack program (its driver) lives in boss_stage<N>.cpp.
#pragma once

#include <cstdint>

#include "world/boss_record.hpp"

// ---------------------------------------------------------------- area set-up
// Clears the boss record, the driver program state, the shot groups and the
// companions (stage starts and boss-area starts).
void ClearBossTables();
// Sets the stage's boss up (StageIndex 0..5); the tables must be clear.
void InitBoss();
// Loads the pictures of the stage's boss, freeing those it replaces.
void LoadBossImages();

// ---------------------------------------------------------------- per frame
// The boss step of the boss-area play loop: UpdateBoss, RefreshBossBox,
// CheckBossIceHits, the defeat check and FinishBoss.
void BossFrame();
void UpdateBoss();
void RefreshBossBox();
void CheckBossIceHits();
void CheckBossDefeat();
void FinishBoss();

// ---------------------------------------------------------------- drawing
void DrawBoss();
// Whether the boss is drawn this frame (not while absent, beaten or hidden,
// and only on odd frames of its recovery: it blinks).
bool BossShown();
void DrawBossCompanions();
void DrawBossHud();
// The cell of the pose's picture set the boss shows now, or -1 for a pose
// that draws nothing; *set receives the pose whose set holds the cell.
int BossPoseCell(const BossRecord& boss, int* set);
// Top and bottom of the i-th lost hit point on the boss gauge.
void BossGaugeSegment(int32_t i, int32_t maxHitPoints, double* top, double* bottom);

// ---------------------------------------------------------------- whole state
// Boss record, program state, companions and shot groups back to zeros, the
// pictures freed (tests, new runs).
void ResetBossState();
class StateHasher;
void HashBossState(StateHasher& hasher);
