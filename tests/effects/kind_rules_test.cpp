// The life of each effect kind: the age at which it ends, and its scale and
// alpha at chosen ages.
#include <string>
#include <vector>

#include "effects_fixture.hpp"

namespace {

// Expected values right after the update that brings the effect to this age.
struct Probe {
    int age;
    double scale;
    int alpha;
};

// Probes must be listed by rising age, because the test walks them with a single cursor and never
// goes back.
struct KindCase {
    int kind;
    double scale;  // at spawn
    int alpha;     // at spawn
    int endAge;    // the update that brings age to this value frees the slot
    std::vector<Probe> probes;
};

// The numbers follow each kind's phases. The death flash grows 0.08 per update up to age 9 (0.1 +
// 9 * 0.08 = 0.82), holds, then loses 13 alpha per update after age 15: 200 - 5 * 13 = 135 at age
// 20. The clock flash loses 20 per update after age 4 and may go below zero: 70 - 6 * 20 = -50 at
// age 10. An empty probe list checks just the end age.
const std::vector<KindCase> kKindCases = {
    {EffectDeathFlash, 0.1, 200, 26, {{9, 0.82, 200}, {15, 0.82, 200}, {20, 0.82, 135}}},
    {EffectSprayParticle, 0.3, 100, 60,
     {{29, 0.3 + 29 * 0.02333333333333333, 129}, {49, 0.3 + 29 * 0.02333333333333333, 129},
      {55, 0.3 + 29 * 0.02333333333333333, 39}}},
    {EffectIceShard, 0.9, 150, 120, {{89, 0.9, 150}, {100, 0.9, 95}}},
    {EffectNoDamageSpark, 0.1, 255, 15, {{14, 0.1 + 14 * 0.06, 255}}},
    {EffectDeathSpark, 0.1, 50, 60, {{9, 0.1, 230}, {29, 0.1, 230}, {40, 0.1, 142}}},
    {EffectTitleSnow, 0.2, 0, 150, {{29, 0.2, 232}, {89, 0.2, 232}, {100, 0.2, 188}}},
    {EffectHexRing, 0.1, 255, 100, {{9, 0.46, 255}, {89, 0.46, 255}, {95, 0.52, 255}}},
    {EffectAirJumpPuff, 0.3, 255, 30, {{19, 0.49, 255}, {20, 0.49, 229}, {22, 0.49, 177}}},
    {EffectChainNumber, 1, 30, 70, {{9, 1, 237}, {10, 1, 255}, {60, 1, 255}, {62, 1, 195}}},
    {EffectClockFlash, 1, 70, 11, {{4, 1.4, 70}, {7, 1.4, 10}, {10, 1.4, -50}}},
    {EffectBurstRing, 0.4, 10, 30, {{1, 0.4 + 1 / 30.0, 13}, {9, 0.7, 147}, {24, 1.2, 255}, {26, 0.4 + 26 / 30.0, 63}}},
    {EffectBurstFlashRing, 0.4, 255, 30, {{9, 1.6, 255}, {26, 0.4 + 26 * 0.13333333333333333, 63}}},
    {EffectFlame, 0.5, 100, 61, {{39, 0.5, 100}, {45, 0.5, 70}, {60, 0.5, 0}}},
    {EffectFadingShot, 1, 255, 60, {{30, 0.5, 255}}},
    {EffectSmallRing, 0.1, 255, 10, {{5, 0.35, 255}}},
    {EffectChargeRing, 8, 255, 20, {{10, 4, 255}}},
    {EffectChargeMote, 0.3, 255, 30, {{15, 0.1, 255}}},
    {EffectDashTrail, 0.1, 255, 20, {{9, 0.91, 255}, {14, 0.91, 255}, {17, 0.31, 255}}},
    {EffectPillar, 1, 200, 241, {}},
    {EffectPillarSpark, 0.3, 200, 60, {{29, 0.3, 200}, {32, 0.3, 173}}},
    {EffectPortalOpen, 1, 255, 24, {}},
    {EffectPortalClose, 1, 255, 24, {}},
    {EffectWarning, 1, 255, 60, {{9, 1, 255}, {10, 1, 0}, {20, 1, 255}}},
    {EffectSlash, 1, 255, 16, {}},
    {EffectRingWave, 0.6, 255, 20, {{14, 0.6 + 14 * 0.035, 255}, {16, 0.6 + 14 * 0.035, 203}}},
    {EffectBossBanner, 1, 255, 300, {{14, 1, 255}, {15, 1, 0}, {30, 1, 255}}},
};

}  // namespace

// Each kind runs in a freshly reset pool. Scale and alpha are written straight into the slot
// without a spawner, so random starting values, such as the spray's scale of 0.2 to 0.4, cannot
// blur the expected numbers.
TEST_F(EffectsTest, EachKindEndsAtItsAgeWithItsScaleAndAlpha) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        ResetEffectsState();
        Effect* e = TakeEffect(c.kind);
        ASSERT_NE(e, nullptr);
        e->scale = c.scale;
        e->alpha = c.alpha;
        // A place well inside the screen, since a spray particle far outside it ends before its
        // age runs out.
        e->x = 400;
        e->y = 300;
        std::size_t next = 0;
        for (int age = 1; age <= c.endAge; ++age) {
            UpdateEffects(SupportVx);
            ASSERT_EQ(e->age, age);
            // The slot is still read after it is freed: the last round expects active 0 with the
            // final age left in place.
            ASSERT_EQ(e->active, age < c.endAge ? 1 : 0) << "at age " << age;
            if (next < c.probes.size() && c.probes[next].age == age) {
                EXPECT_NEAR(e->scale, c.probes[next].scale, 1e-9) << "scale at age " << age;
                EXPECT_EQ(e->alpha, c.probes[next].alpha) << "alpha at age " << age;
                ++next;
            }
        }
        // A probe that is out of order or later than the end age never matches and would pass
        // unnoticed, so the cursor must have reached the end.
        EXPECT_EQ(next, c.probes.size()) << "probes out of order";
    }
}

// The param field holds the number of updates for one full turn, here between 120 and 220, while
// life holds the age at which the flake ends.
TEST_F(EffectsTest, SnowflakeLivesItsLifeAndTurnsOncePerPeriod) {
    SpawnSnowflake();
    Effect& e = Effects[0];
    ASSERT_EQ(e.kind, EffectSnowflake);
    EXPECT_EQ(e.life, 600);
    EXPECT_GE(e.param, 120);
    EXPECT_LE(e.param, 220);
    const double start = e.rotation;
    // This loop makes param - 1 updates and the line after it one more. For a param of 150 that is
    // 149 + 1, exactly one turn.
    for (int age = 1; age < e.param; ++age) UpdateEffects(SupportVx);
    UpdateEffects(SupportVx);
    // The turn adds up in rotation without wrapping back to zero. The constant is slightly less
    // than two pi, by more than the tolerance, so the code under test has to use the same value.
    EXPECT_NEAR(e.rotation - start, 6.28318526, 1e-9);
    // Brings the total to 599 updates, the last at which the flake lives; the 600th frees it.
    for (int age = e.param + 1; age < 600; ++age) UpdateEffects(SupportVx);
    EXPECT_EQ(e.active, 1);
    UpdateEffects(SupportVx);
    EXPECT_EQ(e.active, 0);
}

// Fake handles of 1000 + index make the image field tell which list position is shown; the
// portal's eight cells start at 62.
TEST_F(EffectsTest, PortalOpeningShowsEachCellForThreeFrames) {
    for (int i = 0; i < kEffectImageCount; ++i) EffectImages[i] = 1000 + i;
    SpawnPortalOpen(100, 100);
    Effect& e = Effects[0];
    EXPECT_EQ(e.image, 1062);
    std::vector<int> cells;
    for (int age = 1; age < 24; ++age) {
        UpdateEffects(SupportVx);
        cells.push_back(e.image - 1062);
    }
    // The cell is age / 3, so age 23 shows cell 7. Cell 0 appears twice here because its first
    // frame is the spawn itself, before any update.
    const std::vector<int> expected = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4,
                                       4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7};
    EXPECT_EQ(cells, expected);
    UpdateEffects(SupportVx);
    EXPECT_EQ(e.active, 0);
}

// An effect of a kind without a rule is never freed by age, yet the movement step still runs:
// three updates at vx 2 bring x from 0 to 6.
TEST_F(EffectsTest, UnknownKindIsReportedNeverAgesButKeepsMoving) {
    auto reported = [] {
        const auto lines = kit::DebugLogLines();
        return !lines.empty() && lines.back() == "effect error";
    };
    // A known kind first, to show that the message does not appear in normal use.
    SpawnIceShatter(0, 0);
    UpdateEffects(SupportVx);
    EXPECT_FALSE(reported());
    for (int kind : {9, 11, 26, 37, -1}) {
        SCOPED_TRACE(kind);
        ResetEffectsState();
        // Cleared for each kind, so that a line logged for the previous one cannot satisfy the
        // check.
        kit::ClearDebugLog();
        Effect* e = TakeEffect(kind);
        ASSERT_NE(e, nullptr);
        e->vx = 2;
        for (int i = 0; i < 3; ++i) UpdateEffects(SupportVx);
        EXPECT_TRUE(reported());
        EXPECT_EQ(e->active, 1);
        EXPECT_EQ(e->age, 0);
        EXPECT_DOUBLE_EQ(e->x, 6);
    }
}

// The limit applies to the screen position, world x minus camera x: 905 - 0 is beyond 900 and ends
// the particle, while 905 - 100 = 805 keeps it.
TEST_F(EffectsTest, SprayParticleLeavesWhenFarOffScreen) {
    Effect* e = TakeEffect(EffectSprayParticle);
    e->x = 905;  // screen x above 900 once the camera sits at the origin
    e->y = 300;
    e->boxSize = {10, 10};
    UpdateEffects(SupportVx);
    EXPECT_EQ(e->active, 0);
    e = TakeEffect(EffectSprayParticle);
    e->x = 905;
    e->y = 300;
    e->boxSize = {10, 10};
    Camera = {100, 0};  // the same place is on screen when the camera follows
    UpdateEffects(SupportVx);
    EXPECT_EQ(e->active, 1);
    // The box is centred on the position after the move, half of the 10-pixel size to each side.
    EXPECT_DOUBLE_EQ(e->box.left, e->x - 5);
    EXPECT_DOUBLE_EQ(e->box.bottom, e->y + 5);
}
