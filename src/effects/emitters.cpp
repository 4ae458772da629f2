// Effect emitters (patterns over many frames), the heroine's death bursts,
// and the per-frame effects step that runs them all.

#include "audio/sound_request.hpp"
#include "core/game_state.hpp"
#include "effects/effect_random.hpp"
#include "effects/effect_slots.hpp"
#include "effects/emitters.hpp"
#include "effects/screen_shake.hpp"
#include "platform/kit.hpp"
#include "world/boss_record.hpp"
#include "world/player_record.hpp"

// Zeroed storage means every slot starts free, since an active value of 0 marks a free slot in
// both tables.
std::array<EffectEmitter, kEmitterSlots> EffectEmitters{};
std::array<DeathBurst, kDeathBurstSlots> DeathBursts{};

namespace {

// An additive picture at (x, y): the start of every emitter piece.
Effect* TakePiece(int32_t kind, kit::ImageHandle image, int32_t alpha, double scale, double x,
                  double y) {
    // With no effect to fill, the caller gets null and must check it before touching further
    // fields.
    Effect* e = TakeEffect(kind);
    if (!e) return nullptr;
    e->image = image;
    e->blend = 1;
    e->alpha = alpha;
    e->scale = scale;
    e->x = x;
    e->y = y;
    return e;
}

// Type 0: freezeChain orbs burst out from the frozen thing, in screen space.
void EmitTimeOrbs(EffectEmitter& em) {
    // The whole burst happens on the first advance, so freezeChain is read then, not when the
    // emitter was started. The camera is subtracted once here, so later scrolling doesn't shift
    // the orbs' start.
    if (em.timer == 0) {
        const double sx = em.x - Camera.x;
        const double sy = em.y - Camera.y;
        for (int i = 0; i < Player.freezeChain; ++i) {
            Effect* e = TakePiece(EffectTimeOrb, EffectImages[59], 255, 1, sx, sy);
            if (!e) continue;
            e->space = kEffectScreenSpace;
            const double d = RandomAngle();
            e->heading = e->rotation = d;
            e->vx = 20 * kit::Sin(d);
            e->vy = 20 * kit::Cos(d);
            e->boxSize = {32, 32};
            e->box = {sx - 16, sy - 16, sx + 16, sy + 16};
        }
    }
    ++em.timer;
    // Nothing more is spawned after the first advance, yet the slot stays taken for 301 advances.
    if (em.timer > 300) em.active = 0;
}

// Type 1: rings closing in and motes drawn into the boss for 60 frames.
void EmitBossCharge(EffectEmitter& em) {
    const int32_t t = em.timer;
    // Rings start at t = 0, 20, 40 and 60. The last one still appears because active is cleared
    // only further down.
    if (t % 20 == 0) TakePiece(EffectChargeRing, EffectImages[11], 255, 8, em.x, em.y);
    if (t % 10 == 0) {
        for (int i = 0; i < 10; ++i) {
            Effect* e = TakeEffect(EffectChargeMote);
            if (!e) continue;
            const double b = RandomAngle();
            e->image = EffectImages[25 + kit::RandomInt(3)];
            e->scale = 0.3;
            e->blend = 1;
            e->alpha = 255;
            e->heading = b;
            e->x = em.x + 250 * kit::Cos(b);
            e->y = em.y + 250 * kit::Sin(b);
            // Negative speed runs against the outward heading, so a mote closes in: 250 pixels at
            // 8.33 per frame takes 30 frames.
            e->speed = -8.333333333333334;
        }
    }
    if (t >= 60) em.active = 0;
    ++em.timer;
}

// Type 2: rings bursting around the beaten boss for two seconds, then a shake.
void EmitBossDefeat(EffectEmitter& em) {
    const int32_t t = em.timer;
    if (t == 0) RequestSound(26, 1);
    if (t < 120) {
        // Three rings at t = 0, 5 .. 115 make 72 in all when the pool has room.
        if (t % 5 == 0) {
            for (int i = 0; i < 3; ++i) {
                Effect* e = TakeEffect(EffectBurstRing);
                if (!e) continue;
                e->image = EffectImages[40 + kit::RandomInt(9)];
                e->blend = 1;
                e->alpha = 10;
                e->scale = 0.4;
                // The signed distance, -100 to 100, is laid along a random angle, so rings gather
                // more densely near the centre than at the rim.
                const double g = 200 * RandomFraction() - 100;
                const double c = RandomAngle();
                e->x = em.x + g * kit::Cos(c);
                e->y = em.y + g * kit::Sin(c);
            }
        }
        if (t % 30 == 0) TakePiece(EffectBurstFlashRing, EffectImages[11], 255, 0.4, em.x, em.y);
    }
    // StartScreenShake ignores this request if another shake is already running.
    if (t == 120) StartScreenShake(5, 60);
    if (t >= 120) em.active = 0;
    ++em.timer;
}

// Type 3: the pillar pictures, then sparks rising along the boss for three seconds.
void EmitLightningPillar(EffectEmitter& em) {
    const int32_t t = em.timer;
    if (t == 0) {
        TakePiece(EffectPillar, EffectImages[60], 200, 0.9, em.x, em.y + 30);
        TakePiece(EffectPillar, EffectImages[60], 200, 1.1, em.x, em.y + 30);
        TakePiece(EffectPillar, EffectSheetRightT[2], 200, 0.5, em.x, em.y + 170);
    }
    // Batches of five come at t = 0, 10 .. 170, 90 sparks at most. The slot is then held without
    // spawning until t = 240.
    if (t <= 179 && t % 10 == 0) {
        for (int i = 0; i < 5; ++i) {
            Effect* e = TakeEffect(EffectPillarSpark);
            if (!e) continue;
            e->image = EffectImages[61];
            e->blend = 1;
            e->alpha = 200;
            e->scale = 0.2 + 0.2 * RandomFraction();
            e->heading = e->rotation = RandomAngle();
            // Sparks use the boss's current position rather than em.x and em.y, so they follow a
            // moving boss while the pillar pictures start from the stored point.
            e->x = Boss.x - 16 + 32 * RandomFraction();
            e->y = Boss.y + 300 * RandomFraction();
            e->vy = 0.8 + 0.4 * RandomFraction();
        }
    }
    if (t > 239) em.active = 0;
    ++em.timer;
}

void AdvanceEmitter(EffectEmitter& em) {
    switch (em.type) {
        case EmitterTimeOrbs: EmitTimeOrbs(em); break;
        case EmitterBossCharge: EmitBossCharge(em); break;
        case EmitterBossDefeat: EmitBossDefeat(em); break;
        case EmitterLightningPillar: EmitLightningPillar(em); break;
        // StartEmitter doesn't check the type, so an unknown one takes a slot and gives it back
        // here on its first advance.
        default: em.active = 0; break;
    }
}

// Places one spark at random in a band 100 pixels wide, 20 to 60 pixels above the burst's y, at a
// scale from 0.1 to 0.2.
void SpawnDeathSpark(const DeathBurst& b) {
    Effect* e = TakeEffect(EffectDeathSpark);
    if (!e) return;
    e->image = EffectImages[59];
    e->blend = 1;
    e->alpha = 50;
    e->scale = 0.1 + 0.1 * RandomFraction();
    e->heading = e->rotation = RandomAngle();
    e->x = b.x - 50 + 100 * RandomFraction();
    e->y = b.y - 60 + 40 * RandomFraction();
}

}  // namespace

// Takes the lowest free slot. The charge sound is requested only after a slot is found, so a full
// table stays silent too.
void StartEmitter(int type, double x, double y) {
    for (EffectEmitter& em : EffectEmitters) {
        if (em.active != 0) continue;
        em = EffectEmitter{};
        em.active = 1;
        em.timer = 0;
        em.type = type;
        em.x = x;
        em.y = y;
        if (type == EmitterBossCharge) RequestSound(43, 1);
        return;
    }
}

void SpawnDeathBurst() {
    for (DeathBurst& b : DeathBursts) {
        if (b.active != 0) continue;
        b = DeathBurst{};
        b.active = 1;
        b.timer = 0;
        // The position is copied, so the burst stays where it began even if the heroine's position
        // changes afterwards.
        b.x = Player.x;
        b.y = Player.y;
        return;
    }
}

void UpdateEmitters() {
    for (EffectEmitter& em : EffectEmitters) {
        if (em.active > 0) AdvanceEmitter(em);
    }
}

void UpdateDeathBursts() {
    for (DeathBurst& b : DeathBursts) {
        if (b.active != 1) continue;
        if (b.timer == 0) {
            Effect* e = TakePiece(EffectDeathFlash, EffectImages[56], 200, 0.1, b.x, b.y);
            if (e) e->heading = e->rotation = RandomAngle();
        } else if (b.timer > 299) {
            b.active = 0;
        }
        // Sparks come at timer 0, 5 .. 145, up to 30 of them; the slot is freed later, when the
        // timer reaches 300.
        if (b.timer <= 145 && b.timer % 5 == 0) SpawnDeathSpark(b);
        ++b.timer;
    }
}

void UpdateEffectsAndEmitters(SupportSpeed supportVx) {
    // The order sets the timing. Pieces made by the bursts and emitters come after UpdateEffects,
    // so they aren't moved or aged until the next frame. Likewise, a shake started by an emitter
    // gets its first offsets next frame.
    UpdateScreenShake();
    UpdateEffects(supportVx);
    UpdateDeathBursts();
    UpdateEmitters();
}
