// The effect pool: every short-lived picture of the game (spray particles, ice
// shards, sparks, rings, number popups, time orbs, warning signs, boss bursts).
// Effects are created only through the spawners below, advanced once a frame by
// UpdateEffects and drawn kind by kind by DrawEffectsOfKind.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit.hpp"

constexpr int kEffectSlots = 1024;
constexpr int kEffectKinds = 37;        // kinds 0..36
constexpr int kEffectImageCount = 70;   // EffectImages indexes 0..69

// Effect.space values.
constexpr int32_t kEffectWorldSpace = 0;
constexpr int32_t kEffectScreenSpace = 10;

// Effect kinds that other subsystems read.
enum EffectKind : int32_t {
    EffectDeathFlash = 0, EffectSprayParticle = 1, EffectIceShard = 2, EffectNoDamageSpark = 3,
    EffectDeathSpark = 4, EffectSnowflake = 5, EffectTitleSnow = 6, EffectHexRing = 7,
    EffectAirJumpPuff = 8, EffectChainNumber = 10, EffectTimeOrb = 12, EffectClockFlash = 13,
    EffectBurstRing = 17, EffectBurstFlashRing = 18, EffectFlame = 20, EffectFadingShot = 21,
    EffectSmallRing = 22, EffectChargeRing = 23, EffectChargeMote = 24, EffectDashTrail = 25,
    EffectPillar = 27, EffectPillarSpark = 28, EffectPortalOpen = 29, EffectPortalClose = 30,
    EffectWarning = 33, EffectSlash = 34, EffectRingWave = 35, EffectBossBanner = 36,
};

struct EffectBox {
    double left, top, right, bottom;
};
struct EffectBoxSize {
    double width, height;
};

struct Effect {
    int32_t active;        // 1 in use, 0 free
    int32_t age;           // frames since spawn
    int32_t kind;          // 0..36: update rule and draw pass
    kit::ImageHandle image;
    int32_t life;          // lifetime (kind 5 only)
    int32_t blend;         // 0 drawn plainly, 1 additive with alpha as parameter
    int32_t alpha;         // blend parameter (may dip below 0 at the end of a fade)
    int32_t space;         // kEffectWorldSpace or kEffectScreenSpace
    int32_t mirror;        // 1 drawn mirrored
    int32_t param;         // rotation period (kind 5), sway pattern (kind 20)
    double speed;          // pixels per frame along heading
    double scale;
    double heading;        // radians
    double rotation;       // radians
    double x, y;           // picture centre
    double vx, vy;         // extra velocity each frame
    EffectBox box;         // hit box (spray particles and time orbs)
    EffectBoxSize boxSize;
};

// The pool. Other subsystems read it (the spray particles' boxes) and may end
// an effect with EndEffect.
extern std::array<Effect, kEffectSlots> Effects;

// Pictures of the effects, indexed 0..69 (holes hold -1).
extern std::array<kit::ImageHandle, kEffectImageCount> EffectImages;
// Sheets kept outside the list.
extern std::array<kit::ImageHandle, 10> EffectSheetEff1;     // "eff1": 10 cells
extern std::array<kit::ImageHandle, 10> EffectSheetBullet6;  // "bullet6": 10 cells
extern std::array<kit::ImageHandle, 10> EffectSheetRightT;   // "right_t": 10 cells
extern std::array<kit::ImageHandle, 4> EffectSheetCut;       // "cut_ef": 4 cells
extern kit::ImageHandle EffectMaskImage;                     // "mask" (loaded, not drawn)
// The chain digits and label, the clock background and the warning sign are
// the status pictures loaded with the heroine's (PlayerImages).

// Lowest free slot, or -1 when all 1024 are in use.
int FindFreeEffect();
// Frees slot i (a reader that consumes an effect, e.g. a spray particle hitting an enemy).
void EndEffect(int i);

// ---------------------------------------------------------------- spawners
// Each takes the lowest free slot, clears it and fills it; a full pool makes
// nothing (sound requests are still raised).
void SpawnSprayParticle();
void SpawnIceShatter(double x, double y);
void SpawnNoDamageSparks(int mirror, double x, double y);
void SpawnAirJumpPuff();
void SpawnChainNumber(int n);
void SpawnClockFlash();
void SpawnSnowflake();
void SpawnTitleSnow();
void SpawnFlame(double x, double y);
void SpawnFadingShot(int imageIndex, double angle, double x, double y);
void SpawnHexRing(double x, double y);
void SpawnRing(int imageIndex, double x, double y);
void SpawnDashTrail(double x, double y);
void SpawnPortalOpen(double x, double y);
void SpawnPortalClose(double x, double y);
void SpawnWarning();
void SpawnSlash();
void SpawnRingWave(double vx, double x, double y);
void SpawnBossBanner(double x, double y);

// Emitter types for StartEmitter.
enum EmitterType : int32_t {
    EmitterTimeOrbs = 0, EmitterBossCharge = 1, EmitterBossDefeat = 2, EmitterLightningPillar = 3,
};
// Starts a multi-frame pattern at world (x, y); a full emitter table makes nothing.
void StartEmitter(int type, double x, double y);
// The heroine's death burst at her position; a full list makes nothing.
void SpawnDeathBurst();

// ---------------------------------------------------------------- per frame
// The sideways speed of what the heroine stands on (0 for nothing): young
// spray particles drift with her motion plus this. The effects ask it at most
// once per pass, and only when a young spray particle moves.
using SupportSpeed = double (*)();
// Stage play, boss area and clear-time screen: shake, effects, death bursts, emitters.
void UpdateEffectsAndEmitters(SupportSpeed supportVx);
// Moves and ages every live effect by the rule of its kind (alone on the title screen).
void UpdateEffects(SupportSpeed supportVx);

// ---------------------------------------------------------------- drawing
// Loads every effect picture (boot).
void LoadEffectImages();
// Draws every live effect of kind k, in slot order.
void DrawEffectsOfKind(int k);
// The effect passes of a play frame, by their depth between the other layers.
void DrawEffectsBehindPlayer();     // 36, 35, 34, 23, 24, 1, 2, 0, 4, 3, 29, 30
void DrawEffectsOverPlayer();       // 8
void DrawEffectsOverEnemies();      // 7
void DrawEffectsOverShots();        // 25, 22, 17, 18
void DrawEffectsOverIceBlocks();    // 21, 20, 27, 28
void DrawEffectsOverHudFrame();     // 33
void DrawEffectsFront();            // 13, 12, 10

// Clears the pool, emitters, death bursts and the screen shake (tests, new game).
void ResetEffectsState();

// Adds the pool, emitters, death bursts and shake to a state hash.
class StateHasher;
void HashEffectsState(StateHasher& hasher);
