// The boss of a boss area: its record, the driver program state kept beside
// it, the companions some bosses carry, and the pictures of the stage's boss.
// Data and constants only; bosses/ runs them.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit.hpp"
#include "world/shapes.hpp"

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

// The boss's body hurts the heroine while it fights and is vulnerable.
bool BossBodyOverlaps(double left, double top, double right, double bottom);
