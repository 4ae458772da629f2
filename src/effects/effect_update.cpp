// UpdateEffects: moves every live effect and applies the rule of its kind.
#include <algorithm>
#include <cmath>

#include "audio/sound_request.hpp"
#include "core/game_state.hpp"
#include "effects/effect_random.hpp"
#include "effects/effect_slots.hpp"
#include "effects/effects.hpp"
#include "platform/kit.hpp"
#include "world/boss_record.hpp"
#include "world/player_record.hpp"

namespace {

constexpr double kTurn60 = 0.10471975433333333;   // a full turn in 60 steps
constexpr double kTurn30 = 0.20943950866666666;   // in 30 steps
constexpr double kTurn20 = 0.31415926299999997;   // in 20 steps
constexpr double kTurn10 = 0.6283185259999999;    // in 10 steps

// The clock gauge the time orbs fly into (screen space).
constexpr double kGaugeLeft = 685, kGaugeTop = 118, kGaugeRight = 795, kGaugeBottom = 408;
// Orbs aim at this point but arrive by touching the box above, so the point has to lie inside the
// box.
constexpr double kGaugeAimX = 730, kGaugeAimY = 220;

// Alpha steps by fractions act on the integer alpha and truncate toward zero.
int32_t AlphaPlus(int32_t alpha, double delta) {
    // A delta of -25.5 takes 255 to 229 and then to 203, since the fraction is dropped at each
    // step.
    return static_cast<int32_t>(alpha + delta);
}
int32_t AlphaTimes(int32_t alpha, double factor) {
    return static_cast<int32_t>(alpha * factor);
}

// The heroine's own motion plus the motion of what she stands on; the young
// spray particles drift with it. Looked up once per pass: nothing it reads
// moves while the effects update.
struct SprayCarry {
    SupportSpeed supportVx;
    bool known = false;
    double vx = 0;
};

// supportVx is called when the first spray particle younger than 30 frames asks for it; a pass
// without one does not call it.
double CarryVx(SprayCarry& carry) {
    if (!carry.known) {
        carry.vx = Player.vx + carry.supportVx();
        carry.known = true;
    }
    return carry.vx;
}

void UpdateSprayParticle(Effect& e, SprayCarry& carry) {
    if (e.age < 30) {
        e.scale += 0.02333333333333333;
        e.alpha += 1;
        e.x += CarryVx(carry);
    }
    if (e.age >= 50 && e.age <= 59) e.alpha -= 15;
    if (e.age >= 60) e.active = 0;
    // Brakes the push given at the spawn: with mirror 1, a push of 4 falls to about 1 after 60
    // passes.
    e.vx += e.mirror == 1 ? -0.05 : 0.05;
    e.box = {e.x - e.boxSize.width / 2, e.y - e.boxSize.height / 2,
             e.x + e.boxSize.width / 2, e.y + e.boxSize.height / 2};
    const double sx = e.x - Camera.x;
    const double sy = e.y - Camera.y;
    if (sx < -100 || sx > 900 || sy < -100 || sy > 700) e.active = 0;
}

// Three phases: up to age 9 the orb keeps its spawn velocity, from 10 to 59 it drops vx and vy and
// aims at the gauge, and at 60 it leaves along the last heading at 20 per frame. It ends on
// touching the gauge, not by age.
void UpdateTimeOrb(Effect& e) {
    if (e.age >= 10 && e.age <= 59) {
        e.vx = e.vy = 0;
        e.heading = kit::Atan2(kGaugeAimY - e.y, kGaugeAimX - e.x);
    }
    if (e.age == 60) {
        e.vx = 20 * kit::Cos(e.heading);
        e.vy = 20 * kit::Sin(e.heading);
    }
    e.alpha = 100 + kit::RandomInt(155);
    e.scale = 0.3 + 0.2 * kit::Sin((e.age % 30) * kTurn30);
    e.box.left += e.vx;
    e.box.right += e.vx;
    e.box.top += e.vy;
    e.box.bottom += e.vy;
    if (BoxesOverlap(e.box.left, e.box.top, e.box.right, e.box.bottom,
                     kGaugeLeft, kGaugeTop, kGaugeRight, kGaugeBottom)) {
        // Takes another slot during the pass, since the orb's own is still active; a slot further
        // on is updated in this same pass.
        SpawnClockFlash();
        e.active = 0;
        RequestSound(30, 1);
        TimeLeft = std::min(TimeLimit, TimeLeft + Player.freezeChain / 3);
    }
}

// Kinds 33 and 36 blink by switching between a plain picture and an invisible
// additive one.
void Blink(Effect& e, bool shown) {
    // Hiding needs blend 1, because DrawOneEffect ignores alpha for a plain picture; additive with
    // alpha 0 adds nothing to the screen.
    e.alpha = shown ? 255 : 0;
    e.blend = shown ? 0 : 1;
}

// One full turn takes 30, 10 or 20 frames for param 0, 1 and other values; the modulo restarts it
// where the sine repeats.
double FlamePhase(const Effect& e) {
    switch (e.param) {
        case 0: return (e.age % 30) * kTurn30;
        case 1: return (e.age % 10) * kTurn10;
        default: return (e.age % 20) * kTurn20;
    }
}

// Kinds 9, 11, 14..16, 19, 26, 31 and 32 are never spawned and have no rule.
bool HasKindRule(int32_t kind) {
    switch (kind) {
        case 9: case 11: case 14: case 15: case 16: case 19: case 26: case 31: case 32:
            return false;
        default:
            return kind >= 0 && kind < kEffectKinds;
    }
}

// The rule of e's kind; false when the kind has none (the effect is then not aged).
bool ApplyKindRule(Effect& e, SprayCarry& carry) {
    // Tested before the age is raised, so a kind without a rule stays live and is reported again
    // in the next pass.
    if (!HasKindRule(e.kind)) return false;
    // TakeEffect sets age 0, so the rules see 1 in the first pass: age < 15 covers 14 passes.
    const int32_t age = ++e.age;
    switch (e.kind) {
        case EffectDeathFlash:
            if (age >= 1 && age <= 9) e.scale += 0.08;
            if (age > 15) e.alpha -= 13;
            if (age >= 26) e.active = 0;
            break;
        case EffectSprayParticle:
            UpdateSprayParticle(e, carry);
            break;
        case EffectIceShard:
            // Gravity: a shard starting at -3 stops rising after about 15 passes.
            e.vy += 0.2;
            if (age >= 90 && age <= 119) e.alpha -= 5;
            if (age >= 120) e.active = 0;
            break;
        case EffectNoDamageSpark:
            if (age < 15) e.scale += 0.06;
            if (age >= 15) e.active = 0;
            break;
        case EffectDeathSpark:
            // One full sway over the 60 frames of life, while the fall gets a new speed of 1 to 3
            // in each pass.
            e.vx = 2 * kit::Cos((age % 60) * kTurn60);
            e.vy = 1 + 2 * RandomFraction();
            if (age < 10) e.alpha += 20;
            if (age >= 30 && age <= 59) e.alpha -= 8;
            if (age >= 60) e.active = 0;
            break;
        case EffectSnowflake:
            if (age >= e.life) e.active = 0;
            // A param of 120 turns the flake 3 degrees per pass; the test keeps a param of 0 out
            // of the division.
            if (e.param != 0) e.rotation += 6.28318526 / e.param;
            break;
        case EffectTitleSnow:
            if (age < 30) e.alpha += 8;
            if (age >= 90 && age <= 150) e.alpha -= 4;
            if (age >= 150) e.active = 0;
            break;
        case EffectHexRing:
            // Opens from 0.1 to 0.46 in nine passes, holds, then widens to 0.56 in the ten before
            // it ends.
            if (age >= 1 && age <= 9) e.scale += 0.04;
            if (age >= 90 && age <= 99) e.scale += 0.01;
            if (age >= 100) e.active = 0;
            e.rotation += kTurn60;
            break;
        case EffectAirJumpPuff:
            if (age < 20) e.scale += 0.01;
            if (age >= 20 && age <= 29) e.alpha = AlphaPlus(e.alpha, -25.5);
            if (age >= 30) e.active = 0;
            break;
        case EffectChainNumber:
            if (age < 10) {
                e.vy += 1.2;
                e.alpha += 23;
            }
            // The nine steps bring alpha from 30 to 237 and vy to 0.8; the final values are set
            // here so the picture rests.
            if (age == 10) {
                e.alpha = 255;
                e.vy = 0;
            }
            if (age > 60) e.alpha -= 30;
            if (age >= 70) e.active = 0;
            break;
        case EffectTimeOrb:
            UpdateTimeOrb(e);
            break;
        case EffectClockFlash:
            if (age < 5) e.scale += 0.1;
            if (age >= 5) e.alpha -= 20;
            if (age > 10) e.active = 0;
            break;
        case EffectBurstRing:
            // Truncation stalls small values: 2 stays 2, while 3 becomes 4 and 4 becomes 5, so
            // growth needs a start of at least 3.
            if (age < 10) e.alpha = AlphaTimes(e.alpha, 1.38);
            if (age >= 10 && age <= 24) e.alpha = 255;
            // 255 falls to 127, 63, 31, 15 and 7.
            if (age >= 25 && age <= 29) e.alpha = AlphaTimes(e.alpha, 0.5);
            if (age >= 30) e.active = 0;
            e.scale += 0.03333333333333333;
            break;
        case EffectBurstFlashRing:
            if (age >= 10 && age <= 24) e.alpha = 255;
            if (age >= 25 && age <= 29) e.alpha = AlphaTimes(e.alpha, 0.5);
            if (age >= 30) e.active = 0;
            e.scale += 0.13333333333333333;
            break;
        case EffectFlame:
            e.vx = 2 * kit::Sin(FlamePhase(e));
            e.rotation += kTurn60;
            if (age >= 40 && age <= 59) e.alpha -= 5;
            if (age > 60) e.active = 0;
            break;
        case EffectFadingShot:
            e.scale -= 0.016666666666666666;
            if (age >= 60) e.active = 0;
            break;
        case EffectSmallRing:
            e.scale += 0.05;
            if (age >= 10) e.active = 0;
            break;
        case EffectChargeRing:
            e.scale -= 0.4;
            if (age >= 20) e.active = 0;
            break;
        case EffectChargeMote:
            e.scale -= 0.013333333333333334;
            if (age >= 30) e.active = 0;
            break;
        case EffectDashTrail:
            if (age < 10) e.scale += 0.09;
            if (age >= 15 && age <= 19) e.scale -= 0.2;
            if (age >= 20) e.active = 0;
            break;
        case EffectPillar:
            // Overrides the move of the main loop: x follows the boss, while y is left alone.
            e.x = Boss.x;
            e.alpha = 200 + kit::RandomInt(50);
            if (age > 240) e.active = 0;
            break;
        case EffectPillarSpark:
            e.vx = Boss.vx;
            if (age >= 30 && age <= 59) e.alpha = AlphaPlus(e.alpha, -8.5);
            if (age >= 60) e.active = 0;
            break;
        case EffectPortalOpen:
            // Cells 62..69, three frames each; the effect ends before running past the sheet.
            if (age >= 24) e.active = 0;
            else e.image = EffectImages[62 + age / 3];
            break;
        // The same sheet backwards: ages 1 and 2 give cell 69, age 23 gives cell 62.
        case EffectPortalClose:
            if (age >= 24) e.active = 0;
            else e.image = EffectImages[69 - age / 3];
            break;
        case EffectWarning:
            Blink(e, age % 20 < 10);
            if (age >= 60) {
                e.active = 0;
                Boss.damageFace = 0;
            }
            break;
        case EffectSlash:
            // Cells run from 3 down to 0, changing at ages 4, 8 and 12; the modulo keeps the index
            // in range at age 16, when the slot ends.
            e.image = EffectSheetCut[3 - (age % 16) / 4];
            if (age >= 16) e.active = 0;
            break;
        case EffectRingWave:
            if (age < 15) e.scale += 0.035;
            if (age >= 15 && age <= 19) e.alpha = AlphaPlus(e.alpha, -25.5);
            if (age >= 20) e.active = 0;
            break;
        case EffectBossBanner:
            // Shown for ages 1 to 14, hidden for 15 to 29, and so on; 300 is ten such rounds.
            Blink(e, age % 30 < 15);
            if (age >= 300) {
                e.active = 0;
                Boss.damageFace = 0;
            }
            break;
    }
    return true;
}

}  // namespace

// Moves a live effect first and applies its rule second, so a rule sees the new position and its
// changes of velocity count from the next pass.
void UpdateEffects(SupportSpeed supportVx) {
    SprayCarry carry{supportVx};
    for (int i = 0; i < kEffectSlots; ++i) {
        Effect& e = Effects[i];
        if (e.active != 1) continue;
        e.x += kit::Cos(e.heading) * e.speed + e.vx;
        e.y += kit::Sin(e.heading) * e.speed + e.vy;
        if (!ApplyKindRule(e, carry)) kit::DebugPrint("effect error");
    }
    // The rules clear active directly rather than through EndEffect, so the counts can be too high
    // until this point.
    RecountLiveEffects();
}
