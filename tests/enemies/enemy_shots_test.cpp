// Enemy shot groups: starting, the two patterns, motion, spray and damage.
#include <cmath>

#include "enemies/enemy_shots.hpp"
#include "play_fixture.hpp"

namespace {

// Counts by walking the whole array instead of reading the group's liveShots, so the two can be
// checked against each other.
int LiveShots(const EnemyShotGroup& group) {
    int n = 0;
    for (const EnemyShot& shot : group.shots) n += shot.active == 1;
    return n;
}

}  // namespace

// Positions are written as camera x plus screen x: the owner in slot 2 is at screen x 200 and the
// heroine at 600. Both share y 300, which makes the aim angle exactly 0.
class EnemyShots : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Camera = {400, 0};
        PutHeroine(400 + 600, 300);
        AddEnemy(2, 400 + 200, 300, 1, ReactionKind::LargeIce);
    }
};

TEST_F(EnemyShots, StartTakesTheLowestFreeGroupAndIgnoresAFullTable) {
    for (int i = 0; i < kEnemyShotGroupSlots; ++i) StartEnemyShotGroup(2, ShotPattern::Aimed);
    EXPECT_EQ(EnemyShotGroupsBusy, kEnemyShotGroupSlots);
    EnemyShotGroups[100].state = ShotGroupState::Free;
    // The busy count is kept apart from the groups' states, so freeing a group by hand has to
    // change both.
    --EnemyShotGroupsBusy;
    StartEnemyShotGroup(2, ShotPattern::Spiral);
    StartEnemyShotGroup(2, ShotPattern::Spiral);  // no group left: ignored
    EXPECT_EQ(EnemyShotGroups[100].patternKind, ShotPattern::Spiral);
    EXPECT_EQ(EnemyShotGroupsBusy, kEnemyShotGroupSlots);
}

// A shot already moves and ages in the update that fires it: five updates at speed 5 take it from
// the owner's x of 600 to 625. Still one shot after five updates means the pattern does not
// repeat.
TEST_F(EnemyShots, AimedGroupFiresOneShotAtTheHeroine) {
    StartEnemyShotGroup(2, ShotPattern::Aimed);
    for (int i = 0; i < 5; ++i) UpdateEnemyShotGroups();
    const EnemyShotGroup& g = EnemyShotGroups[0];
    ASSERT_EQ(LiveShots(g), 1);
    const EnemyShot& shot = g.shots[0];
    EXPECT_EQ(shot.angle, 0.0);
    EXPECT_EQ(shot.x, 600 + 5 * 5.0);
    EXPECT_EQ(shot.age, 5);
    EXPECT_EQ(shot.right - shot.left, 16.0);
    EXPECT_EQ(g.frame, 5);
}

TEST_F(EnemyShots, SpiralFiresAHundredShotsEveryOtherFrame) {
    StartEnemyShotGroup(2, ShotPattern::Spiral);
    const EnemyShotGroup& g = EnemyShotGroups[0];
    int lastFiringFrame = -1;
    int fired = 0;
    // Runs well past the expected end, so that a shot fired too late would be counted too.
    for (int frame = 0; frame < 260; ++frame) {
        UpdateEnemyShotGroups();
        for (int i = 0; i < g.shotsEnd; ++i) {
            // Age 1 marks a shot fired in this very update. Firing on even frames from 0, the
            // hundredth shot comes at frame 2 * 99 = 198.
            if (g.shots[i].active == 1 && g.shots[i].age == 1) {
                lastFiringFrame = frame;
                ++fired;
            }
        }
    }
    EXPECT_EQ(fired, 100);
    EXPECT_EQ(lastFiringFrame, 198);
}

// Updates 0 to 20 contain 11 even frames, hence 11 shots. Shot k flies at the aim - 45 + 9k
// degrees, so shot 10 is at +45.
TEST_F(EnemyShots, SpiralShotsTurnNineDegreesFromFortyFiveBeforeTheAim) {
    StartEnemyShotGroup(2, ShotPattern::Spiral);
    for (int frame = 0; frame < 21; ++frame) UpdateEnemyShotGroups();
    const EnemyShotGroup& g = EnemyShotGroups[0];
    ASSERT_EQ(g.liveShots, 11);
    EXPECT_DOUBLE_EQ(g.shots[0].angle, -0.7853981575);
    EXPECT_DOUBLE_EQ(g.shots[10].angle, -0.7853981575 + 10 * 0.15707963149999998);
}

// Ten updates try to fire at frames 0, 2, 4, 6 and 8. Three shots find the free slots and the
// other two are dropped without disturbing the count.
TEST_F(EnemyShots, SpiralSkipsShotsThatFindNoSlot) {
    StartEnemyShotGroup(2, ShotPattern::Spiral);
    EnemyShotGroup& g = EnemyShotGroups[0];
    // All but three slots stay busy with shots parked far in the future.
    for (int i = 3; i < kEnemyShotsPerGroup; ++i) {
        g.shots[i] = EnemyShot{1, 0, 100000, 0, 0, 600, 300, 592, 292, 608, 308, 16, 16};
    }
    // The shots were written straight into the array, so the live count, the bounds around them
    // and the end index must be set to match.
    g.liveShots = kEnemyShotsPerGroup - 3;
    g.boundsLeft = 592;
    g.boundsTop = 292;
    g.boundsRight = 608;
    g.boundsBottom = 308;
    g.shotsEnd = kEnemyShotsPerGroup;
    for (int frame = 0; frame < 10; ++frame) UpdateEnemyShotGroups();
    EXPECT_EQ(LiveShots(g), kEnemyShotsPerGroup);
    EXPECT_EQ(g.liveShots, kEnemyShotsPerGroup);
}

TEST_F(EnemyShots, ShotsEndOffScreenAfterTheirFirstUpdateAndAfter300Updates) {
    StartEnemyShotGroup(2, ShotPattern::Aimed);
    EnemyShotGroup& g = EnemyShotGroups[0];
    // World x 0 is screen x -400 with this camera. The shot survives the update that fires it and
    // is removed by the next, which also frees the group.
    Enemies[2].x = 0;  // fires from off screen
    UpdateEnemyShotGroups();
    EXPECT_EQ(LiveShots(g), 1);
    UpdateEnemyShotGroups();
    EXPECT_EQ(LiveShots(g), 0);
    EXPECT_EQ(g.state, ShotGroupState::Free);  // nothing live, owner active
    EXPECT_EQ(EnemyShotGroupsBusy, 0);

    // A shot that stays on screen lives for 301 updates.
    Enemies[2].x = 600;
    StartEnemyShotGroup(2, ShotPattern::Aimed);
    UpdateEnemyShotGroups();
    // Standing still keeps the shot on screen, so age alone can end it.
    g.shots[0].speed = 0;
    // Starts at 1 for the update that fired the shot. The shot is still live after 300 and gone at
    // the 301st; the limit of 1000 stops the loop if it never ends.
    int updates = 1;
    while (g.shots[0].active == 1 && updates < 1000) {
        UpdateEnemyShotGroups();
        ++updates;
    }
    EXPECT_EQ(updates, 301);
}

// A dying owner's group stays in the table so its shots can fly on, but the touch search passes
// over it. That the next group lands in slot 1 shows slot 0 is still taken.
TEST_F(EnemyShots, OwnerDyingStopsFiringAndHurting) {
    StartEnemyShotGroup(2, ShotPattern::Spiral);
    for (int i = 0; i < 3; ++i) UpdateEnemyShotGroups();
    const EnemyShotGroup& g = EnemyShotGroups[0];
    const EnemyShot& shot = g.shots[0];
    EXPECT_EQ(FindShotGroupTouchingBox(shot.left, shot.top, shot.right, shot.bottom), 0);
    Enemies[2].state = EnemyState::Dying;
    UpdateEnemyShotGroups();
    EXPECT_EQ(g.state, ShotGroupState::OwnerDying);
    EXPECT_EQ(FindShotGroupTouchingBox(shot.left, shot.top, shot.right, shot.bottom), -1);
    const double x = shot.x;
    UpdateEnemyShotGroups();
    EXPECT_EQ(g.liveShots, 2);  // frames 0 and 2 fired, frame 4 did not
    EXPECT_GT(shot.x, x);       // still flying
    // Frozen owners keep firing on schedule.
    Enemies[2].state = EnemyState::Held;
    StartEnemyShotGroup(2, ShotPattern::Spiral);
    for (int i = 0; i < 5; ++i) UpdateEnemyShotGroups();
    // A held owner does not interrupt the pattern: frames 0, 2 and 4 of five updates each fire.
    EXPECT_EQ(EnemyShotGroups[1].liveShots, 3);
}

// Both shots are stacked under one particle to show that a particle destroys a single shot, the
// one in the lower slot, and is gone before the second is tested.
TEST_F(EnemyShots, SprayParticleAndShotDestroyEachOtherOnce) {
    StartEnemyShotGroup(2, ShotPattern::Spiral);
    UpdateEnemyShotGroups();
    UpdateEnemyShotGroups();
    UpdateEnemyShotGroups();  // shots 0 and 1 live
    EnemyShotGroup& g = EnemyShotGroups[0];
    ASSERT_EQ(g.liveShots, 2);
    // One particle over both shots, one particle elsewhere.
    const double x = (g.shots[0].x + g.shots[1].x) / 2;
    const double y = (g.shots[0].y + g.shots[1].y) / 2;
    g.shots[0].angle = g.shots[1].angle = 0;
    // With zero speed the coming update leaves the shots where they are put, under the particle.
    g.shots[0].speed = g.shots[1].speed = 0;
    g.shots[0].x = g.shots[1].x = x;
    g.shots[0].y = g.shots[1].y = y;
    PutSprayParticle(4, x, y);
    PutSprayParticle(2, x + 300, y);
    UpdateEnemyShotGroups();  // frame 3: no new shot
    EXPECT_EQ(g.shots[0].active, 0);
    EXPECT_EQ(g.shots[1].active, 1);
    EXPECT_EQ(CountEffects(EffectSprayParticle), 1);
    EXPECT_EQ(Effects[2].kind, EffectSprayParticle);
    // Six shards are one shatter, so exactly one shot was broken.
    EXPECT_EQ(CountEffects(EffectIceShard), 6);
}
