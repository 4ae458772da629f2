// The stage-5 boss: a giant that walks the arena floor and leaps, landing
// with a stomp that shakes the screen, shatters every kickable ice block and
// kills every enemy. It fires nothing: the heroine's ice comes from the
// fluff-balls it calls every 300 frames. Below its head its body is a wall
// that hurts her and breaks kicked ice harmlessly; only ice that reaches the
// head box hurts it. Its program follows its hit points (9 and more, 5 to 8,
// 4 and fewer); in the first two every second hit makes it angry for a run
// in which it backs off, charges and leaps at the heroine again and again.
#include "bosses/boss_stage5.hpp"

#include "audio/sound_request.hpp"
#include "bosses/boss.hpp"
#include "bosses/boss_stages.hpp"
#include "bosses/boss_summons.hpp"
#include "effects/effects.hpp"
#include "effects/screen_shake.hpp"
#include "enemies/enemy.hpp"
#include "terrain/collision.hpp"
#include "terrain/ice_blocks.hpp"
#include "world/player_record.hpp"

namespace {

enum Stage5Program : int32_t { ProgramCalm = 0, ProgramShaken = 1, ProgramDesperate = 2 };
enum Stage5Pose : int32_t { PoseStand = 0, PoseWalk = 3, PoseHurry = 4, PoseLeap = 9 };

constexpr int32_t kProgramLengths[3] = {720, 720, 1140};
constexpr double kSummonXs[2] = {120, 840};
constexpr double kSummonY = 600;
constexpr int32_t kWalkCells = 84;  // counterB runs 0..83
constexpr double kLeapSpeed = -15;
// What her body costs the heroine, and what a stomp costs the enemies in the arena.
enum Stage5Damage : int32_t { kBodyDamage = 40, kStompDamage = 20 };
// A stomp's screen shake: its amplitude, and its two lengths in frames.
enum Stage5Shake : int32_t { kShakeAmplitude = 6, kShakeShort = 60, kShakeLong = 90 };

enum Stage5Sound : int { kSoundHurt = 2, kSoundNoDamage = 12, kSoundStep = 61, kSoundStomp = 60 };

bool FacingRight() { return Boss.mirrored == 1; }
bool HeroineToTheRight() { return Player.x > Boss.x; }
void FaceHeroine() { Boss.mirrored = HeroineToTheRight() ? 1 : 0; }

// Below the head: a wall 120 wide and 240 high.
struct BodyRect {
    double left, top, right, bottom;
};
BodyRect Body() { return {Boss.x - 60, Boss.y - 70, Boss.x + 60, Boss.y + 170}; }

void HitEnemyInBlock(const BlockCell& block, int32_t hitPoints) {
    if (block.ownerEnemy >= 0 && block.ownerEnemy < kEnemySlots) {
        Enemies[block.ownerEnemy].hitPoints = hitPoints;
    }
}

void TouchHeroine(const BodyRect& body) {
    const PlayerBox& box = Player.bodyBox;
    if (Boss.vulnerable != 1 || Player.state != PlayerNormal ||
        !BoxesOverlap(box.left, box.top, box.right, box.bottom, body.left, body.top, body.right,
                      body.bottom)) {
        return;
    }
    Player.hp -= kBodyDamage;
    Player.state = PlayerHurt;
    Player.stateTimer = 0;
    RequestSound(kSoundHurt);
    Player.facingRight = Player.x <= Boss.x ? 1 : 0;
}

// Kicked or lying, a small block that touches the body breaks without effect.
void BreakIceOnBody(const BodyRect& body) {
    for (int32_t i = 0; i < IceBlocksEnd; ++i) {
        BlockCell& block = IceBlocks[i];
        if (block.active == 0 || block.iceMode != IceMode::Kickable ||
            !BoxesOverlap(block.left, block.top, block.right, block.bottom, body.left, body.top,
                          body.right, body.bottom)) {
            continue;
        }
        block.active = 0;
        SpawnIceShatter(block.x, block.y);
        HitEnemyInBlock(block, -1);
        SpawnNoDamageSparks(HeroineToTheRight() ? 1 : 0, block.x, block.y);
        RequestSound(kSoundNoDamage);
    }
}

void WalkStep() {
    Boss.pose = PoseWalk;
    Boss.counterB += 1;
    Boss.vx = FacingRight() ? 1 : -1;
}

// A walk of `period`-frame steps: 40 frames on, then a stamp and a rest.
void WalkOrRest(int32_t w) {
    if (w < 40) {
        WalkStep();
    } else if (w == 40) {
        RequestSound(kSoundStep);
        Boss.vx = 0;
    }
}

void LeapTo(double x) {
    Boss.pose = PoseLeap;
    Boss.airborne = 1;
    Boss.vx = (x - Boss.x) / 60;
    Boss.jumpSpeed = kLeapSpeed;
    Boss.vy = kLeapSpeed;
}

void LeapToNearSide() { LeapTo(FacingRight() ? 720 : 240); }

void StandFacingHeroine(int32_t v) {
    Boss.vx = Boss.vy = 0;
    if (v == 0) Boss.pose = PoseStand;
    FaceHeroine();
}

void CalmStep(int32_t v, int32_t program) {
    // The calm runs differ only in the length of the walk and its steps.
    const bool shaken = program == ProgramShaken;
    const int32_t walkEnd = shaken ? 420 : 600;
    const int32_t stepPeriod = shaken ? 60 : 90;
    if (v < 60) {
        StandFacingHeroine(v);
    } else if (v < walkEnd) {
        WalkOrRest((v - 60) % stepPeriod);
    } else if (v == walkEnd) {
        LeapToNearSide();
    } else if (v == walkEnd + 60) {
        Stomp(kShakeLong);
    }
}

void AngryStep(int32_t v, int32_t program) {
    const bool shaken = program == ProgramShaken;
    const int32_t leapPeriod = shaken ? 90 : 120;
    if (v < 180) {
        // It backs away from her in short shuffles.
        Boss.pose = PoseWalk;
        if (v % 30 < 15) {
            Boss.counterB += 1;
            Boss.vx = HeroineToTheRight() ? -1 : 1;
        } else {
            Boss.vx = 0;
        }
    } else if (v < 240) {
        if (v == 180) {
            Boss.pose = PoseStand;
            StartEmitter(EmitterBossCharge, Boss.x, Boss.y);
        }
        Boss.vx = 0;
    } else if (v < 600) {
        const int32_t d = (v - 240) % leapPeriod;
        if (d == 0) {
            FaceHeroine();
            LeapTo(Player.x);
        } else if (d == 60) {
            Stomp(shaken ? kShakeShort : kShakeLong);
        }
    } else if (v == 660) {
        Boss.counterA = 0;
        BossProgram.programFrame = 0;
    }
}

// A hurried run of 120 frames to x, stamping every 30.
void HurryStep(int32_t v, int32_t start, double x) {
    Boss.pose = PoseHurry;
    Boss.counterB += 1;
    if (v == start) Boss.vx = (x - Boss.x) / 120;
    if ((v - start) % 30 == 15) RequestSound(kSoundStep);
}

void DesperateStep(int32_t v) {
    if (v < 60) {
        Boss.pose = PoseStand;
        StandFacingHeroine(v);
    } else if (v < 420) {
        Boss.pose = PoseWalk;
        WalkOrRest((v - 60) % 60);
    } else if (v == 420) {
        LeapToNearSide();
    } else if (v == 480 || v == 930) {
        Stomp(kShakeLong);
    } else if (v == 540) {
        FaceHeroine();
        LeapTo(240);
    } else if (v == 600) {
        Stomp(kShakeLong);
        Boss.mirrored = 1;
    } else if (v == 630) {
        Boss.pose = PoseStand;
        Boss.vx = 0;
        StartEmitter(EmitterBossCharge, Boss.x, Boss.y);
    } else if (v >= 690 && v < 810) {
        // It walks right (it faces right since the stomp at 600).
        Boss.pose = PoseWalk;
        const int32_t w = (v - 690) % 60;
        if (w < 40) {
            Boss.counterB += 1;
            Boss.vx = 1;
        } else if (w == 40) {
            RequestSound(kSoundStep);
            Boss.vx = 0;
        }
    } else if (v >= 810 && v < 930) {
        HurryStep(v, 810, 800);
    } else if (v >= 990 && v < 1110) {
        Boss.mirrored = 0;
        HurryStep(v, 990, 160);
    } else if (v == 1110) {
        Boss.counterA = 0;
        BossProgram.programFrame = 0;
        BossProgram.programActive = 0;
        Boss.vx = 0;
        Boss.pose = PoseStand;
        Stomp(kShakeLong);
    }
}

void TakeHit(int32_t program) {
    Boss.hitPoints -= 1;
    SpawnWarning();
    if (program == ProgramDesperate) return;
    Boss.mode += 1;
    if (Boss.mode >= 2) {
        Boss.mode = 0;
        Boss.counterA = 1;
        BossProgram.programFrame = 0;
        SpawnWarning();
    }
}

int32_t ChooseProgram() {
    if (Boss.hitPoints >= 9) return ProgramCalm;
    if (Boss.hitPoints >= 5) return ProgramShaken;
    return ProgramDesperate;
}

}  // namespace

void Stomp(int32_t shakeFrames) {
    Boss.pose = PoseStand;
    Boss.vx = 0;
    StartScreenShake(kShakeAmplitude, shakeFrames);
    RequestSound(kSoundStomp);
    for (int32_t i = 0; i < IceBlocksEnd; ++i) {
        BlockCell& block = IceBlocks[i];
        if (block.active == 0 || block.iceMode != IceMode::Kickable) continue;
        block.active = 0;
        SpawnIceShatter(block.x, block.y);
        HitEnemyInBlock(block, -kStompDamage);
    }
    for (Enemy& e : Enemies) {
        if (e.state <= EnemyState::Free) continue;
        e.hitPoints -= kStompDamage;
        e.stateTimer = 0;
    }
}

void DriveStage5Boss() {
    if (BossProgram.programActive == 0) {
        const int32_t program = ChooseProgram();
        StartBossProgram(program, kProgramLengths[program]);
    }
    // The body hurts and breaks ice whether or not a program runs (between
    // two programs while the boss blinks after a hit).
    const BodyRect body = Body();
    TouchHeroine(body);
    BreakIceOnBody(body);

    if (BossProgram.programActive == 1) {
        const int32_t program = BossProgram.spare;
        const int32_t length = BossProgram.programLength > 0 ? BossProgram.programLength : 1;
        const int32_t v = BossProgram.programFrame % length;
        CallFluffBalls(v, kSummonXs, kSummonY);
        if (program == ProgramDesperate) {
            DesperateStep(v);
        } else if (Boss.counterA == 1) {
            AngryStep(v, program);
        } else {
            CalmStep(v, program);
        }
        if (BossProgram.programFrame > BossProgram.programLength) BossProgram.programActive = 0;
        BossProgram.programFrame += 1;
        if (Boss.state == BossHurt && Boss.stateFrame == 0) TakeHit(program);
    }
    Boss.flying = 0;
    if (Boss.counterB >= kWalkCells) Boss.counterB = 0;
}

void SetUpStage5Boss() {}
