// The heroine's record: her position, motion, collision shapes, state and
// counters, the geometry of her shapes, and the pictures of her and of her
// status display. Data and constants only; player/ runs her.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit.hpp"
#include "world/shapes.hpp"

// A box by its edges and its size; the size is fixed, the edges follow her.
struct PlayerBox {
    double left, top, right, bottom;
    double width, height;
};

enum PlayerState : int32_t {
    PlayerNone = 0,        // before the first reset
    PlayerDead = 2,
    PlayerNormal = 3,
    PlayerHurt = 4,        // thrown back by a hit, no control
    PlayerRecovering = 5,  // blinking, immune to damage
};

// Animation sets; the sheet of each is listed with the heroine's pictures.
enum PlayerPose : int32_t {
    PoseStanding = 0, PoseWalking = 1, PoseInAir = 3, PosePushing = 4,
    PoseCarryStanding = 5, PoseCarryWalking = 6, PoseCarryInAir = 7,
    PoseInAirMultiJump = 8, PoseSprayStanding = 9, PoseSprayWalking = 10,
    PoseSprayInAir = 11, PoseHidden = 12,
};

struct PlayerRecord {
    int32_t state;
    int32_t pose;
    double x, y;    // centre of the 80 x 80 sprite; her feet are at y + 40
    double vx, vy;  // pixels per frame, vy positive downward
    PlayerBox feetBox;
    PlayerBox headBox;
    PlayerBox rightBox;
    PlayerBox leftBox;
    PlayerBox bodyBox;  // the hurt box
    ProbeCircle feetProbeLeft, feetProbeRight;
    ProbeCircle headProbeLeft, headProbeRight;
    ProbeCircle bodyProbe;
    uint8_t facingRight;
    uint8_t onGround;
    uint8_t ControlEnabled;
    uint8_t sprayAllowed;
    uint8_t carryingIce;
    double gravity;
    int32_t lives;
    int32_t hp;
    int32_t hpAtStart;
    int32_t freezeChain;
    int32_t stateTimer;
    int32_t freezeChainTimer;
    int32_t airborne;
    int32_t airJumps;
    int32_t spriteSink;
};
extern PlayerRecord Player;

// Shape geometry: centre offsets from (x, y) and sizes.
struct PlayerBoxGeometry {
    double dx, dy, width, height;
};
struct PlayerProbeGeometry {
    double dx, dy, radius;
};
constexpr PlayerBoxGeometry kFeetBoxGeometry{0, 40, 10, 20};
constexpr PlayerBoxGeometry kHeadBoxGeometry{0, -20, 10, 20};
constexpr PlayerBoxGeometry kRightBoxGeometry{30, 0, 15, 20};
constexpr PlayerBoxGeometry kLeftBoxGeometry{-30, 0, 15, 20};
constexpr PlayerBoxGeometry kBodyBoxGeometry{0, 0, 40, 80};
constexpr PlayerProbeGeometry kFeetProbeLeftGeometry{-20, 30, 15};
constexpr PlayerProbeGeometry kFeetProbeRightGeometry{20, 30, 15};
constexpr PlayerProbeGeometry kHeadProbeLeftGeometry{-20, -25, 12};
constexpr PlayerProbeGeometry kHeadProbeRightGeometry{20, -25, 12};
constexpr PlayerProbeGeometry kBodyProbeGeometry{0, 0, 30};

constexpr int32_t kPlayerStartHp = 294;
constexpr int32_t kPlayerStartLives = 3;
constexpr double kPlayerGravity = 0.5;

// Half size of the window of map cells looked at around her.
constexpr int32_t kPlayerWindow = 1500;

// Pictures.
constexpr int kPlayerSheetCount = 11;
constexpr int kPlayerSheetCells = 8;
struct PlayerImageSet {
    // Sheets c00..c10, one row of 80 x 80 cells each (4 or 8 cells).
    std::array<std::array<kit::ImageHandle, kPlayerSheetCells>, kPlayerSheetCount> sheets;
    // Screen frames: 0 main area (gb0), 1 boss area (bb0), 2 the warning sign (bb1).
    std::array<kit::ImageHandle, 3> screenFrames;
    kit::ImageHandle hpFrame;                      // hp0
    kit::ImageHandle hpUnit;                       // hp1
    std::array<kit::ImageHandle, 3> namePlates;    // cf0 cf1 cf2
    kit::ImageHandle lifeIcon;                     // cont_img
    std::array<kit::ImageHandle, 10> clockDigits;  // limit_num/0..9
    std::array<kit::ImageHandle, 3> clockGauge;    // t0 frame, t1 segment, t2 background
    std::array<kit::ImageHandle, 10> chainDigits;  // f_num/0..9 (chain popup, clear time)
    kit::ImageHandle chainLabel;                   // f_num/freez
    std::array<kit::ImageHandle, 3> bossGauge;     // hp/boss t0 t1 t2
};
extern PlayerImageSet PlayerImages;
