// The six bosses' own parts, one file each (boss_stage1.cpp .. boss_stage6.cpp):
// the driver the framework calls every frame unless the boss is beaten, the
// set-up that follows the common values of InitBoss, and the shot patterns
// of the boss's kinds.
#pragma once

#include <cstdint>

// Drivers. Each sets the velocity, flying, pose, mirrored, airborne and
// jumpSpeed it wants, starts shot groups and effects, keeps its program
// state, and takes the hit point off on the frame after a hit (BossHurt with
// hurtTimer 0) inside the step of its running program.
void DriveStage1Boss();
void DriveStage2Boss();
void DriveStage3Boss();
void DriveStage4Boss();
void DriveStage5Boss();
void DriveStage6Boss();

// Called by a driver while no program runs: notes the program chosen for the
// next run in BossProgram.spare and, once the fight is on, starts it at frame 0
// with the given length.
void StartBossProgram(int32_t choice, int32_t length);
// The frame after a hit (BossHurt with hurtTimer 0), when a driver takes the
// hit point off.
bool BossHitThisFrame();
// The end of a program frame of the floating bosses (stages 4 and 6): a hit
// costs a hit point and shows the warning, the program ends once its frame
// count has passed length, and the count moves on.
void EndBossProgramFrame(int32_t length);

// Set-ups run by InitBoss after the common values (companions and the like).
void SetUpStage1Boss();
void SetUpStage2Boss();
void SetUpStage3Boss();
void SetUpStage4Boss();
void SetUpStage5Boss();
void SetUpStage6Boss();

// Shot patterns, by kind: 0 and 1 stage 1; 2 and 3 stage 2; 4 and 5 stage 3;
// 6, 7 and 8 stage 4; 11 to 14 stage 6 (kinds 9 and 10 are unused).
void BossPattern0(int32_t group);
void BossPattern1(int32_t group);
void BossPattern2(int32_t group);
void BossPattern3(int32_t group);
void BossPattern4(int32_t group);
void BossPattern5(int32_t group);
void BossPattern6(int32_t group);
void BossPattern7(int32_t group);
void BossPattern8(int32_t group);
void BossPattern11(int32_t group);
void BossPattern12(int32_t group);
void BossPattern13(int32_t group);
void BossPattern14(int32_t group);
