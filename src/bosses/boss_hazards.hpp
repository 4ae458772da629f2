// Pictures for the boss boxes that hurt but have no bullet picture (image 3):
// the stage-3 blade and head guard, the stage-4 ice-breaking shot and the
// stage-6 pillar. Each is drawn over its box, and a faint blinking copy shows
// where it will be before it starts to hurt. Drawing only: no box or timing
// depends on these pictures.
#pragma once

struct BossBullet;

// Loads the current stage's hazard pictures (with the other boss pictures).
void LoadBossHazardImages();
void FreeBossHazardImages();
// The picture of a bullet that has none of its own, over its box.
void DrawBossHazard(const BossBullet& b);
// The warnings of the hazards about to start, from the boss's program frame.
void DrawBossHazardWarnings();
