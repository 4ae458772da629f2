// The stage-2 boss: she walks and hops on the arena floor carrying her snow
// doll. A kicked block that hits her knocks the doll loose instead of hurting
// her; she hops after it, and only a second hit before she has it back costs
// a hit point, after which she cannot be hurt until she picks it up. Every
// 300 frames she calls two fluff-balls to the arena's sides: frozen, they are
// the ice of this fight, since her first-phase shots cannot be frozen.
#include <cmath>

#include "audio/sound_request.hpp"
#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "bosses/boss_stage2.hpp"
#include "bosses/boss_stages.hpp"
#include "bosses/boss_summons.hpp"
#include "effects/effects.hpp"
#include "terrain/collision.hpp"
#include "world/player_record.hpp"

namespace {

constexpr int32_t kProgramLength = 600;
constexpr double kArenaLeft = 120;
constexpr double kArenaRight = 760;
constexpr double kEdgeStep = 10;  // how far the arena edge puts her back inside
constexpr double kHalfTurn = 3.14159263;

// Where she calls the fluff-balls.
constexpr double kSummonXs[2] = {120, 760};
constexpr double kSummonY = 600;

// The snow doll.
constexpr double kDollSize = 64;
constexpr double kDollProbeRadius = 32;
constexpr double kDollGravity = 0.5;
constexpr double kDollFallLimit = 12;
constexpr double kDollThrowSpeed = 7;
constexpr double kDollThrowLift = -15;
constexpr int32_t kDollPickUpAfter = 60;

enum Stage2Pattern : int32_t { PatternTripleShot = 2, PatternBeam = 3 };
enum Stage2Pose : int32_t {
    PoseStanding = 0, PoseWalkingWithDoll = 1, PoseWalkingAlone = 2,
    PoseHop = 6, PoseHighHop = 7, PoseFiring = 13,
};

enum Stage2Sound : int { kSoundTripleShot = 45, kSoundBeam = 46, kSoundHop = 47, kSoundDoll = 48 };
enum Stage2ShotMark : int { kRingTripleShot = 47, kRingBeam = 45, kBeamTrail = 30 };
constexpr BossShotLook kTripleShot{16, 16, 0, BossBulletClass::Plain, 20, 300, 0};
constexpr BossShotLook kBeamShot{64, 32, 1, BossBulletClass::IceBreaking, 10, 300, 1};

BossCompanion& Doll() { return BossCompanions[0]; }

void Hop(double vx, double speed) {
    Boss.vx = vx;
    Boss.airborne = 1;
    Boss.jumpSpeed = speed;
    Boss.vy = speed;
}

void Stand() {
    Boss.pose = PoseStanding;
    Boss.vx = Boss.vy = 0;
}

void Fire(Stage2Pattern pattern) {
    StartBossShotGroup(pattern);
    Boss.pose = PoseFiring;
}

// A long hop (80 frames in the air) landing near targetX.
void LongHop(double targetX) {
    RequestSound(kSoundHop);
    Boss.pose = PoseHop;
    Hop((targetX + RandomSpread(30) - Boss.x) / 120, -20);
}

// Three and two hit points left: walking to and fro, shots and hops.
void WalkingProgram(int32_t a) {
    const bool threeLeft = Boss.hitPoints >= 3;
    if (a % 180 == 0) {
        Boss.pose = PoseWalkingWithDoll;
        Boss.vx = 1 + RandomSpread(0.3);
    }
    if (a % 180 == 90) {
        Boss.pose = PoseWalkingWithDoll;
        Boss.vx = -1 + RandomSpread(0.3);
    }
    if (a % 130 == 50) Fire(threeLeft ? PatternTripleShot : PatternBeam);
    if (a % 130 == 70) Boss.pose = PoseWalkingWithDoll;
    if (a % 200 == 40) {
        Hop(Boss.vx, -8);
        Boss.pose = threeLeft ? PoseHighHop : PoseHop;
    }
}

// The last hit point: long hops from side to side with beams.
void HoppingProgram(int32_t a) {
    switch (a) {
        case 60: case 270: case 360: case 570: Fire(PatternBeam); break;
        case 120: LongHop(240); break;
        case 420: LongHop(640); break;
        case 160: case 200: case 460: case 500: StartBossShotGroup(PatternBeam); break;
        case 220: case 300: case 520: Stand(); break;
        default:
            if (a < 60) Stand();
            break;
    }
}

void AttackStep(int32_t a) {
    Boss.vulnerable = 1;
    if (Boss.hitPoints <= 1) {
        HoppingProgram(a);
    } else {
        WalkingProgram(a);
    }
    // A hit only knocks the doll loose: she stops and goes after it.
    if (Boss.state == BossHurt && Boss.stateFrame == 0) {
        RequestSound(kSoundDoll);
        BossProgram.programActive = 0;
        BossProgram.programFrame = 0;
        Boss.mode = Stage2ModeChase;
        Boss.pose = PoseWalkingAlone;
    }
}

void ChaseStep(int32_t a) {
    if (a % 120 == 0) {
        RequestSound(kSoundHop);
        Boss.pose = PoseHighHop;
        Hop((Doll().x - Boss.x) / 90, -20);
    }
    if (a % 120 == 90) {
        Boss.pose = PoseWalkingAlone;
        Boss.vx = 0;
    }
    if (BossHitThisFrame()) {
        Boss.hitPoints -= 1;
        Boss.mode = Stage2ModeGoingBack;
        SpawnWarning();
    }
}

void GoingBackStep() {
    Boss.vulnerable = 0;
    Boss.vx = Boss.x < Doll().x ? 4 : -4;
    Boss.pose = PoseWalkingAlone;
}

void PlaceDollShapes(BossCompanion& doll) {
    doll.probe = ProbeCircle{doll.x, doll.y, kDollProbeRadius};
    doll.boxLeft = doll.x - kDollSize / 2;
    doll.boxTop = doll.y - kDollSize / 2;
    doll.boxRight = doll.x + kDollSize / 2;
    doll.boxBottom = doll.y + kDollSize / 2;
}

// The loose doll bounces off walls, stops on floors, is bumped away by the
// heroine and is picked up by the boss once it lies still beside her.
void LooseDollStep(BossCompanion& doll) {
    const int32_t touched = ProbeMapSolid(doll.x, doll.y, doll.probe);
    if (touched == 2) {
        doll.vx = doll.vy = 0;
    } else if (touched == 1) {
        RequestSound(kSoundDoll);
        if (doll.vx > 0) {
            doll.x -= kDollThrowSpeed;
            doll.vx = -kDollThrowSpeed;
        } else {
            doll.x += kDollThrowSpeed;
            doll.vx = kDollThrowSpeed;
        }
    }
    const PlayerBox& body = Player.bodyBox;
    if (BoxesOverlap(doll.boxLeft, doll.boxTop, doll.boxRight, doll.boxBottom, body.left, body.top,
                     body.right, body.bottom)) {
        doll.vx = Player.x < doll.x ? kDollThrowSpeed : -kDollThrowSpeed;
        RequestSound(kSoundDoll);
        doll.vy = kDollThrowLift;
    }
    if (BoxesOverlap(doll.boxLeft, doll.boxTop, doll.boxRight, doll.boxBottom, Boss.boxLeft,
                     Boss.boxTop, Boss.boxRight, Boss.boxBottom) &&
        doll.vx == 0 && doll.counter >= kDollPickUpAfter) {
        doll.shown = 0;
        Boss.mode = Stage2ModeAttack;
    }
}

// Keeps her inside the arena: beyond an edge she is put back 10 px and, if
// she was heading out, turned around.
void KeepInsideArena() {
    if (Boss.x <= kArenaLeft) {
        Boss.x += kEdgeStep;
        if (Boss.vx < 0) Boss.vx = -Boss.vx;
    } else if (Boss.x > kArenaRight) {
        Boss.x -= kEdgeStep;
        if (Boss.vx > 0) Boss.vx = -Boss.vx;
    }
}

}  // namespace

void UpdateCompanion() {
    BossCompanion& doll = Doll();
    if (doll.active != 1) return;
    doll.vy = std::min(doll.vy + kDollGravity, kDollFallLimit);
    if (doll.shown == 0) {
        doll.vx = doll.vy = 0;
        doll.x = Boss.x;
        doll.y = Boss.y;
        if (Boss.state == BossHurt) {
            // Knocked loose, flying away from the heroine.
            doll.vy = kDollThrowLift;
            doll.counter = 0;
            doll.shown = 1;
            doll.vx = Player.x < Boss.x ? kDollThrowSpeed : -kDollThrowSpeed;
        }
    } else {
        LooseDollStep(doll);
    }
    doll.counter += 1;
    doll.x += doll.vx;
    doll.y += doll.vy;
    PlaceDollShapes(doll);
}

void DriveStage2Boss() {
    if (BossProgram.programActive == 0) StartBossProgram(0, kProgramLength);
    const int32_t a = BossProgram.programFrame % kProgramLength;
    CallFluffBalls(a, kSummonXs, kSummonY);
    if (BossProgram.programActive == 1) {
        switch (Boss.mode) {
            case Stage2ModeAttack: AttackStep(a); break;
            case Stage2ModeChase: ChaseStep(a); break;
            case Stage2ModeGoingBack: GoingBackStep(); break;
            default: break;
        }
        BossProgram.programFrame += 1;
        if (BossProgram.programFrame > BossProgram.programLength) BossProgram.programActive = 0;
    }
    UpdateCompanion();
    Boss.flying = 0;
    Boss.mirrored = Player.x > Boss.x ? 1 : 0;
    KeepInsideArena();
}

void SetUpStage2Boss() {
    BossCompanion& doll = Doll();
    doll = BossCompanion{};
    doll.active = 1;
    doll.animated = 1;
    doll.x = Boss.x;
    doll.y = Boss.y;
    doll.boxWidth = doll.boxHeight = kDollSize;
    PlaceDollShapes(doll);
}

// Kind 2: a column of three plain shots toward the heroine's side.
void BossPattern2(int32_t group) {
    if (BossShotGroups[group].frame != 0) return;
    RequestSound(kSoundTripleShot);
    const double angle = Player.x > Boss.x ? 0 : kHalfTurn;
    for (int k = 0; k < 3; ++k) {
        const BossBullet* b = FireBossBullet(group, Boss.x, Boss.y - 40 + 20 * k, kTripleShot, angle, 3);
        if (b) SpawnRing(kRingTripleShot, b->x, b->y);
    }
}

// Kind 3: a fast ice-breaking beam at the heroine, trailing fading copies.
void BossPattern3(int32_t group) {
    FireMarkedShot(group, kSoundBeam, kBeamShot, 8, kRingBeam, kBeamTrail);
}
