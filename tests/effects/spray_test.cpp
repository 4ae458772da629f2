// The freeze spray: one particle a frame from the press, at most 300, stopped
// by release or by a kickable ice block at her side.
#include <vector>

#include "audio/sound_request.hpp"
#include "core/input.hpp"
#include "effects_fixture.hpp"
#include "player/spray.hpp"
#include "terrain/ice_blocks.hpp"

namespace {

constexpr int kAttackBit = 4;

class SprayTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        PadButtonConfig[ActionAttack] = kAttackBit;
    }

    // One play frame of the spray with attack held for `hold` frames (0 = up).
    static void SprayFrame(int hold) {
        PadHold[kAttackBit] = hold;
        CheckSprayAllowed();
        StartSpray();
        UpdateSpray();
    }

    // Runs a press of `frames` frames followed by `idle` frames up; returns the particles made.
    static int Press(int frames, int idle) {
        const int before = LiveOfKind(EffectSprayParticle);
        for (int f = 1; f <= frames; ++f) SprayFrame(f);
        for (int f = 0; f < idle; ++f) SprayFrame(0);
        return LiveOfKind(EffectSprayParticle) - before;
    }

    static void PutIceBlockAtRightSide(int32_t iceMode) {
        BlockCell& block = IceBlocks[0];
        block = BlockCell{};
        block.active = 1;
        block.iceMode = iceMode;
        block.left = Player.x + 30;
        block.right = block.left + 40;
        block.top = Player.y - 20;
        block.bottom = block.top + 40;
        IceBlocksEnd = 1;
    }
};

}  // namespace

TEST_F(SprayTest, PressLengthsGiveTheirParticleCounts) {
    struct Case {
        int held, idle, particles;
    };
    const std::vector<Case> cases = {
        {400, 10, 300},  // the spray runs out after 300 frames however long she holds
        {1, 10, 2},      // a tap: the start frame and the frame that sees the release
        {50, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        ResetEffectsState();
        ResetSprayState();
        EXPECT_EQ(Press(c.held, c.idle), c.particles);
        EXPECT_EQ(sprayActive, c.held == 50 ? 1 : 0);
    }
}

TEST_F(SprayTest, LoopedHissStartsWithThePressAndIsClearedAtTheStop) {
    SprayFrame(1);
    EXPECT_EQ(sprayActive, 1);
    EXPECT_EQ(SoundRequest[kSpraySoundSlot].SoundRequested, 1);
    EXPECT_EQ(SoundRequest[kSpraySoundSlot].SoundPlayMode, kit::PlayLoop);
    SprayFrame(0);
    EXPECT_EQ(sprayActive, 0);
    EXPECT_EQ(SoundRequest[kSpraySoundSlot].SoundRequested, 0);
    EXPECT_EQ(SoundRequest[kSpraySoundSlot].SoundPlayMode, kit::PlayLoop);
}

TEST_F(SprayTest, KickableBlockAtHerSideKeepsTheSprayOff) {
    struct Case {
        int32_t iceMode;
        int particles;
    };
    const std::vector<Case> cases = {
        {IceMode::Kickable, 0},
        {IceMode::Pushable, 5},
        {IceMode::Carried, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iceMode);
        ResetEffectsState();
        ResetSprayState();
        PutIceBlockAtRightSide(c.iceMode);
        EXPECT_EQ(Press(5, 0), c.particles);
    }
}

TEST_F(SprayTest, KickableBlockArrivingStopsARunningSpray) {
    EXPECT_EQ(Press(10, 0), 10);
    PutIceBlockAtRightSide(IceMode::Kickable);
    SprayFrame(11);  // this frame's particle is made, then the spray stops
    EXPECT_EQ(sprayActive, 0);
    EXPECT_EQ(LiveOfKind(EffectSprayParticle), 11);
    IceBlocks[0].active = 0;
    SprayFrame(12);  // still held: a new press is needed
    EXPECT_EQ(sprayActive, 0);
}

TEST_F(SprayTest, ParticlesFollowTheWaySheFacesWhenSpawned) {
    SprayFrame(1);
    Player.facingRight = 0;
    SprayFrame(2);
    const Effect& right = Effects[0];
    const Effect& left = Effects[1];
    EXPECT_GE(right.vx, 3.5);
    EXPECT_LE(right.vx, 4.5);
    EXPECT_EQ(right.mirror, 1);
    EXPECT_LE(left.vx, -3.5);
    EXPECT_GE(left.vx, -4.5);
    EXPECT_EQ(left.mirror, 0);
    for (const Effect* e : {&right, &left}) {
        EXPECT_GE(e->scale, 0.2);
        EXPECT_LE(e->scale, 0.4);
        EXPECT_DOUBLE_EQ(e->box.left, Player.x - 5);
        EXPECT_DOUBLE_EQ(e->box.bottom, Player.y + 5);
    }
}
