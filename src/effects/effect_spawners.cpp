// The spawners of the effect pool, one per effect kind.

#include "audio/sound_request.hpp"
#include "effects/effect_random.hpp"
#include "effects/effect_slots.hpp"
#include "platform/kit.hpp"
#include "world/boss_record.hpp"
#include "world/player_record.hpp"

namespace {

// About a quarter turn; y grows downward, so a heading of kDown with a positive speed moves an
// effect straight down.
constexpr double kDown = 1.570796315;

// A picture of the list, or none for an index outside it.
kit::ImageHandle ListImage(int index) {
    return (index >= 0 && index < kEffectImageCount) ? EffectImages[index] : -1;
}

// An additive picture at (x, y) with full alpha: the common start of most kinds.
Effect* TakeGlowing(int32_t kind, kit::ImageHandle image, double scale, double x, double y) {
    Effect* e = TakeEffect(kind);
    if (!e) return nullptr;
    e->image = image;
    e->blend = 1;
    e->alpha = 255;
    e->scale = scale;
    e->x = x;
    e->y = y;
    return e;
}

// A plain (unblended) picture with full alpha and natural size.
Effect* TakePlain(int32_t kind, kit::ImageHandle image, double x, double y) {
    Effect* e = TakeEffect(kind);
    if (!e) return nullptr;
    e->image = image;
    e->alpha = 255;
    e->scale = 1;
    e->x = x;
    e->y = y;
    return e;
}

// Rises into place: vy starts at -10 and gains 1.2 in each of nine passes, so the picture climbs
// from 550 to 504 before age 10 stops it.
void SpawnChainPicture(kit::ImageHandle image, double x) {
    Effect* e = TakeEffect(EffectChainNumber);
    if (!e) return;
    e->space = kEffectScreenSpace;
    e->image = image;
    e->x = x;
    e->y = 550;
    e->vy = -10;
    e->alpha = 30;
    e->scale = 1;
}

}  // namespace

void SpawnSprayParticle() {
    Effect* e = TakeEffect(EffectSprayParticle);
    if (!e) return;
    e->image = EffectImages[8];
    e->blend = 1;
    e->alpha = 100;
    e->mirror = Player.facingRight;
    e->scale = 0.3 + kit::RandomInt(10000) * 0.2 / 10000 - 0.1;
    e->x = Player.x;
    e->y = Player.y;
    // The push of 4 follows the facing; the random part adds up to 0.5 either way, so vx lies in
    // 3.5..4.5 or -4.5..-3.5.
    const double push = Player.facingRight ? 4 : -4;
    e->vx = RandomFraction() - 0.5 + push;
    e->vy = RandomFraction() - 0.5;
    e->boxSize = {10, 10};
    e->box = {e->x - 5, e->y - 5, e->x + 5, e->y + 5};
}

void SpawnIceShatter(double x, double y) {
    for (int i = 0; i < 6; ++i) {
        Effect* e = TakeEffect(EffectIceShard);
        // With a full pool the shard is dropped, but the sound below is still requested.
        if (!e) continue;
        e->image = EffectImages[9];
        e->blend = 1;
        e->alpha = 100 + kit::RandomInt(50);
        e->scale = 0.9 + 0.2 * RandomFraction() - 0.1;
        // speed stays 0, so the heading does not move the shard; vx and vy throw it upward at 2.5
        // to 3.5 and the update rule pulls it down.
        e->heading = e->rotation = RandomAngle();
        e->vx = -3 + 6 * RandomFraction();
        e->vy = -3.5 + RandomFraction();
        e->x = x;
        e->y = y;
    }
    RequestSound(16, 1);
}

void SpawnNoDamageSparks(int mirror, double x, double y) {
    for (int i = 0; i < 5; ++i) {
        Effect* e = TakeGlowing(EffectNoDamageSpark, EffectImages[7], 0.1, x, y);
        if (!e) continue;
        e->speed = 2;
        // Five sparks 22.5 degrees apart: a set mirror spreads them from -45 to 45 degrees, to the
        // right, a zero mirror from 135 to 225, to the left.
        e->heading = e->rotation = mirror ? i * 0.39269907875 - 0.7853981575
                                          : i * 0.39269907875 + 2.3561944725;
        e->mirror = mirror;
    }
}

void SpawnAirJumpPuff() {
    Effect* e = TakeGlowing(EffectAirJumpPuff, EffectImages[36], 0.3, Player.x, Player.y + 40);
    if (!e) return;
    e->vy = 2;
}

void SpawnChainNumber(int n) {
    // There are pictures for one digit each: a chain above 99 shows 99.
    if (n > 99) n = 99;
    if (n < 0) n = 0;
    // 42 shows the 4 at x 20 and the 2 at x 70; 7 shows one digit at x 70.
    if (n >= 10) SpawnChainPicture(PlayerImages.chainDigits[n / 10], 20);
    SpawnChainPicture(PlayerImages.chainDigits[n % 10], 70);
    SpawnChainPicture(PlayerImages.chainLabel, 200);
}

void SpawnClockFlash() {
    Effect* e = TakeGlowing(EffectClockFlash, PlayerImages.clockGauge[2], 1, 740, 263);
    if (!e) return;
    e->space = kEffectScreenSpace;
    e->alpha = 70;
}

void SpawnSnowflake() {
    Effect* e = TakeEffect(EffectSnowflake);
    if (!e) return;
    e->space = kEffectScreenSpace;
    e->x = 800 * RandomFraction();
    // Starts above the screen; at the lowest speed of 1 the 600 frames of life bring it to y 400.
    e->y = -200;
    e->heading = e->rotation = kDown;
    e->speed = 1 + 2 * RandomFraction();
    e->life = 600;
    e->image = EffectImages[38];
    e->blend = 1;
    e->alpha = 20 + kit::RandomInt(20);
    e->scale = 0.1 + 0.2 * RandomFraction();
    e->param = 120 + kit::RandomInt(100);
}

void SpawnTitleSnow() {
    Effect* e = TakeEffect(EffectTitleSnow);
    if (!e) return;
    e->space = kEffectScreenSpace;
    e->x = 310 + 440 * RandomFraction();
    e->y = 230;
    e->heading = kDown;
    e->speed = 1.2 + 0.6 * RandomFraction();
    e->image = EffectImages[59];
    e->blend = 1;
    // Starts invisible; the update rule adds 8 in each of the first 29 passes, up to 232.
    e->alpha = 0;
    e->rotation = RandomAngle();
    e->scale = 0.1 + 0.2 * RandomFraction();
}

void SpawnFlame(double x, double y) {
    Effect* e = TakeEffect(EffectFlame);
    if (!e) return;
    e->image = EffectImages[19];
    e->blend = 1;
    e->alpha = 100;
    e->scale = 0.4 + 0.4 * RandomFraction();
    e->x = x - 40 + 80 * RandomFraction();
    e->y = y - 5 + 10 * RandomFraction();
    e->vy = -2;
    e->rotation = RandomAngle();
    // Selects the sway period in FlamePhase.
    e->param = kit::RandomInt(2);
}

void SpawnFadingShot(int imageIndex, double angle, double x, double y) {
    Effect* e = TakeGlowing(EffectFadingShot, ListImage(imageIndex), 1, x, y);
    if (!e) return;
    e->heading = e->rotation = angle;
}

void SpawnHexRing(double x, double y) {
    Effect* e = TakeEffect(EffectHexRing);
    if (!e) return;
    e->image = EffectImages[51 + kit::RandomInt(7)];
    e->blend = 1;
    e->alpha = 255;
    e->scale = 0.1;
    e->x = x;
    e->y = y;
}

void SpawnRing(int imageIndex, double x, double y) {
    // An index outside the list still takes a slot, with -1 as its picture.
    TakeGlowing(EffectSmallRing, ListImage(imageIndex), 0.1, x, y);
}

void SpawnDashTrail(double x, double y) {
    Effect* e = TakeGlowing(EffectDashTrail, EffectSheetBullet6[3], 0.1, x, y);
    if (!e) return;
    // The direction is read once here, so a later turn of the boss leaves the trail as it is.
    e->heading = e->rotation = kit::Atan2(Boss.vy, Boss.vx);
}

void SpawnPortalOpen(double x, double y) {
    TakePlain(EffectPortalOpen, EffectImages[62], x, y);
}

void SpawnPortalClose(double x, double y) {
    TakePlain(EffectPortalClose, EffectImages[65], x, y);
}

void SpawnWarning() {
    Effect* e = TakePlain(EffectWarning, PlayerImages.screenFrames[2], 400, 300);
    if (!e) return;
    e->space = kEffectScreenSpace;
    // Set after the slot is taken, because the end of this effect is what puts it back to 0; with
    // a full pool it would otherwise stay at 1.
    Boss.damageFace = 1;
}

void SpawnSlash() {
    // Placed where the boss is now; the update rule changes the picture but does not follow the
    // boss.
    Effect* e = TakeGlowing(EffectSlash, EffectSheetCut[3], 1, Boss.x, Boss.y);
    if (!e) return;
    e->mirror = Boss.mirrored;
}

void SpawnRingWave(double vx, double x, double y) {
    Effect* e = TakeGlowing(EffectRingWave, EffectImages[36], 0.6, x, y);
    if (!e) return;
    e->rotation = kDown;
    e->vx = vx;
}

void SpawnBossBanner(double x, double y) {
    // As with the warning, a full pool must leave damageFace alone.
    if (!TakePlain(EffectBossBanner, BossImages.titleCard, x, y)) return;
    Boss.damageFace = 1;
}
