// The boss of a boss area: its record, the companions some bosses carry, the
// driver program state, the per-stage set-up, the framework step every boss
// shares (driver call, hurt and recovery, terrain, motion), the ice hit, the
// defeat, and the drawing of the boss and of the boss-area status display.
// Each stage's attack program (its driver) lives in boss_stage<N>.cpp.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit.hpp"
#include "terrain/collision.hpp"  // ProbeCircle

// Boss::state.
enum BossStateValue : int32_t {
    BossNone = 0,
    BossDefeated = 2,
    BossFighting = 3,
    BossHurt = 4,        // the frame of a hit and the next
    BossRecovering = 5,  // 120 blinking, invulnerable frames
};

constexpr int32_t kBossRecoveryFrames = 120;  // blinking after a hit
constexpr int32_t kBossHandOverFrames = 120;  // from the defeat to the after-boss scene
constexpr int kBossCompanionSlots = 3;
constexpr int kBossPoses = 14;      // pose 0..13
constexpr int kBossPoseCells = 14;  // the largest picture set (stage 5's pose 3/4 set)

struct BossRecord {
    int32_t state;             // BossStateValue
    double x, y;               // centre; the feet of the 40 x 75 bosses are at y + 30
    double moveDX, moveDY;     // driver scratch (distance to a flight target)
    double vx, vy;
    double introEffectX, introEffectY;  // where the boss banner of the entrance shows
    double boxLeft, boxTop, boxRight, boxBottom;
    double boxWidth, boxHeight;
    ProbeCircle footLeft, footRight;
    ProbeCircle headLeft, headRight;
    uint8_t mirrored;          // 1 drawn mirrored, facing right
    uint8_t flying;            // 1 no terrain response, no gravity
    uint8_t onGround;
    uint8_t vulnerable;        // kicked ice can hit it and its body hurts the heroine
    uint8_t heroineOut;        // the heroine lost her last life in this fight
    uint8_t visible;
    uint8_t damageFace;        // the status display shows the damage portrait
    int32_t hitPoints;
    int32_t maxHitPoints;
    int32_t hurtTimer;         // frames since the last hit
    int32_t airborne;          // 1 while off the ground; a driver sets it to jump
    int32_t stateFrame;        // frames in the current state
    int32_t mode;              // the driver's sub-mode or counter
    int32_t counterA, counterB;
    double jumpSpeed;          // vertical speed given when a jump starts
    int32_t pose;              // picture set 0..13
};
extern BossRecord Boss;

// The state of the running attack program, kept beside the record.
struct BossProgramState {
    int32_t programActive;  // 1 while an attack program runs
    int32_t programLength;  // frames after which the program ends
    int32_t programFrame;
    int32_t spare;          // each driver's own use
};
extern BossProgramState BossProgram;

// Things some bosses carry or set up in their arena (the stage-2 companion,
// the stage-3 mirrors), moved by their boss and drawn here.
struct BossCompanion {
    int32_t active;
    int32_t spare;
    int32_t counter;    // frames, also the animation counter
    int32_t shown;      // 1 drawn
    uint8_t animated;   // 1 drawn from the eight companion cells
    uint8_t mirrored;
    double angle;
    double x, y;
    double vx, vy;
    ProbeCircle probe;
    double boxLeft, boxTop, boxRight, boxBottom;
    double boxWidth, boxHeight;
};
extern std::array<BossCompanion, kBossCompanionSlots> BossCompanions;

// The pictures of the current stage's boss.
struct BossImageSet {
    // Cells of each pose's picture set; poses 3 and 4 share one set (kept
    // under pose 3), a single picture is cell 0 of a one-cell set.
    std::array<std::array<kit::ImageHandle, kBossPoseCells>, kBossPoses> poseCells;
    std::array<int32_t, kBossPoses> poseCellCount;
    std::array<kit::ImageHandle, 4> bullets;  // entries 2 and 3 are never loaded
    kit::ImageHandle normalPortrait, damagePortrait;
    kit::ImageHandle titleCard;               // shown by the entrance banner
    std::array<kit::ImageHandle, 8> companionCells;
    kit::ImageHandle companionPicture;
};
extern BossImageSet BossImages;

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

// The boss's body hurts the heroine while it fights and is vulnerable.
bool BossBodyOverlaps(double left, double top, double right, double bottom);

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
