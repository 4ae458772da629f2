// The heroine's record, her states, damage and death.
#include <vector>

#include "audio/music.hpp"
#include "core/run_stats.hpp"
#include "player_fixture.hpp"

namespace {

// Drives the player record through whole frame updates on small maps and checks what each frame
// leaves in it: state, timer, hit points, lives, scene and music. A test loads a map if it needs
// ground or blocks, places her, sets a state, then calls UpdatePlayer once for each frame. All of
// them share the global record, so loops over cases put her back in place and rewrite her state
// before every row. Map cells are 80 pixels square, which the positions below rely on.
constexpr double kGround = 650;

class PlayerStateTest : public PlayerTest {};

TEST_F(PlayerStateTest, ResetAndPlaceSetTheirValues) {
    EXPECT_EQ(Player.state, PlayerNormal);
    EXPECT_EQ(Player.lives, 3);
    EXPECT_EQ(Player.hp, 294);
    EXPECT_EQ(Player.gravity, 0.5);
    EXPECT_EQ(Player.x, 1125);
    EXPECT_EQ(Player.y, 700);
    EXPECT_EQ(Player.feetProbeLeft.radius, 10);  // full size at the first shape update
    UpdatePlayerShapes();
    EXPECT_EQ(Player.feetProbeLeft.radius, 15);
    EXPECT_EQ(Player.headProbeRight.radius, 12);

    // Values unlike the defaults show which fields PlacePlayer writes: hit points and state come
    // back, while lives and the air jump count stay as they were.
    Player.hp = 14;
    Player.lives = 1;
    Player.state = PlayerDead;
    Player.airJumps = 4;
    Player.x = 280;
    Player.y = 520;
    PlacePlayer();
    EXPECT_EQ(Player.hp, 294);
    EXPECT_EQ(Player.lives, 1);  // a lost life never comes back
    EXPECT_EQ(Player.state, PlayerNormal);
    EXPECT_EQ(Player.airJumps, 4);
}

TEST_F(PlayerStateTest, ShapesFollowTheGeometryTable) {
    Player.x = 100;
    Player.y = 200;
    UpdatePlayerShapes();
    struct BoxCase {
        // A reference, so a row must name a member of the global record. It is read after the
        // shape update and shows the new values.
        const PlayerBox& box;
        double left, top, right, bottom;
    };
    // The expected numbers are offsets from her centre (100, 200): the feet box is x - 5 to x + 5
    // and y + 30 to y + 50. It reaches 10 pixels below the y + 40 where StandOn puts the floor, so
    // standing counts as touching. All values are whole or halves, which a double holds exactly,
    // so plain equality works.
    for (const BoxCase& c : std::vector<BoxCase>{{Player.feetBox, 95, 230, 105, 250},
                                                 {Player.headBox, 95, 170, 105, 190},
                                                 {Player.rightBox, 122.5, 190, 137.5, 210},
                                                 {Player.leftBox, 62.5, 190, 77.5, 210},
                                                 {Player.bodyBox, 80, 160, 120, 240}}) {
        EXPECT_EQ(c.box.left, c.left);
        EXPECT_EQ(c.box.top, c.top);
        EXPECT_EQ(c.box.right, c.right);
        EXPECT_EQ(c.box.bottom, c.bottom);
    }
    struct ProbeCase {
        const ProbeCircle& probe;
        double x, y, radius;
    };
    for (const ProbeCase& c : std::vector<ProbeCase>{{Player.feetProbeLeft, 80, 230, 15},
                                                     {Player.feetProbeRight, 120, 230, 15},
                                                     {Player.headProbeLeft, 80, 175, 12},
                                                     {Player.headProbeRight, 120, 175, 12},
                                                     {Player.bodyProbe, 100, 200, 30}}) {
        EXPECT_EQ(c.probe.x, c.x);
        EXPECT_EQ(c.probe.y, c.y);
        EXPECT_EQ(c.probe.radius, c.radius);
    }
}

// Ground of thick blocks with one damaging block at column 5 (x 400..480)
// and two side by side at columns 8 and 9 (x 640..800).
const std::initializer_list<const char*> kDamagingFloor = {
    "            ", "            ", "            ", "            ", "            ",
    "            ", "            ", "            ", "TTTTTMTTMMTT", "############"};

TEST_F(PlayerStateTest, KnockbackTimelineThenRecovery) {
    LoadMap("damaging", kDamagingFloor);
    // She stands at y 650 - 40 = 610 over the middle of column 5. Her feet box spans x 435 to 445,
    // inside the block's 400 to 480, so just one block hurts her: 294 - 20 = 274.
    StandOn(440, kGround);
    UpdatePlayer();  // frame n: the hit
    ASSERT_EQ(Player.state, PlayerHurt);
    EXPECT_EQ(Player.stateTimer, 1);
    EXPECT_EQ(Player.hp, 274);
    for (int k = 1; k <= 5; ++k) {  // frames n+1 .. n+5: thrown back (she faces right)
        UpdatePlayer();
        EXPECT_EQ(Player.state, PlayerHurt) << "frame n+" << k;
        EXPECT_EQ(Player.vx, -5.0) << "frame n+" << k;
        EXPECT_EQ(Player.pose, PoseHidden);
    }
    UpdatePlayer();  // frame n+6: recovering
    EXPECT_EQ(Player.state, PlayerRecovering);
    EXPECT_EQ(Player.vx, 0.0);
    EXPECT_EQ(Player.stateTimer, 1);
    // From timer 1 at n+6, counting one a frame, the timer is k - 5 at n+k. It reaches 121 at
    // n+126, and the update after that ends the state.
    for (int k = 7; k <= 126; ++k) {
        UpdatePlayer();
        ASSERT_EQ(Player.state, PlayerRecovering) << "frame n+" << k;
    }
    EXPECT_EQ(Player.hp, 274);  // the damaging block did not hurt her while recovering
    UpdatePlayer();  // frame n+127: the timer passed 120
    // Five frames at speed -5 move her about 25 pixels, to x 415, still over the damaging block.
    // She may be hurt again in the frame her recovery ends, so the test does not ask for
    // PlayerNormal.
    EXPECT_NE(Player.state, PlayerRecovering);
}

TEST_F(PlayerStateTest, FourteenHitsLeaveHerAliveTheFifteenthKills) {
    LoadMap("damaging", kDamagingFloor);
    for (int hit = 1; hit <= 15; ++hit) {
        StandOn(440, kGround);
        // A hurt or recovering heroine takes no new hit, so the state is put back before each one.
        // The hit points are left to add up: 294 - 14 * 20 = 14 still lives, 294 - 15 * 20 = -6
        // does not, and the value is not held at zero.
        Player.state = PlayerNormal;
        UpdatePlayer();
        EXPECT_EQ(Player.hp, 294 - 20 * hit);
        EXPECT_EQ(Player.state, hit < 15 ? PlayerHurt : PlayerDead) << "hit " << hit;
    }
    EXPECT_EQ(Player.hp, -6);
}

TEST_F(PlayerStateTest, StandingOnTwoDamagingBlocksCostsForty) {
    LoadMap("damaging", kDamagingFloor);
    // x 720 is the border of columns 8 and 9, so her feet box, 715 to 725, touches both blocks.
    // Both take their 20 in the same update, although the first already hurts her.
    StandOn(720, kGround);
    UpdatePlayer();
    EXPECT_EQ(Player.hp, 294 - 40);
}

TEST_F(PlayerStateTest, FallingBelowTheMapKills) {
    LoadMap("pit", {"     ", "     ", "     "});  // 240 px high, nothing to stand on
    PutAt(200, MapHeightPx + 150);
    Player.airborne = 1;
    // She starts at y 390 and the limit is 240 + 200 = 440. Every frame is checked, so dying too
    // early fails as much as dying too late. The check after the loop catches a fall that never
    // gets there within 40 frames.
    for (int frame = 0; frame < 40 && Player.state != PlayerDead; ++frame) {
        UpdatePlayer();
        const bool below = Player.y > MapHeightPx + 200;
        EXPECT_EQ(Player.state == PlayerDead, below) << "y " << Player.y;
    }
    EXPECT_EQ(Player.state, PlayerDead);
}

TEST_F(PlayerStateTest, TheClockAtZeroKills) {
    LoadMap("damaging", kDamagingFloor);
    struct Case {
        int32_t timeLeft;
        bool dies;
    };
    for (const Case c : std::vector<Case>{{1, false}, {0, true}}) {
        // x 200 lies over a plain block in column 2, so nothing but the clock can kill her here.
        StandOn(200, kGround);
        Player.state = PlayerNormal;
        TimeLeft = c.timeLeft;
        UpdatePlayer();
        EXPECT_EQ(Player.state == PlayerDead, c.dies) << c.timeLeft;
    }
}

TEST_F(PlayerStateTest, CrushedByTwoSideBlocksEvenWhileRecovering) {
    // Background blocks take no part in terrain contact, so only the push-out sees them.
    LoadMap("crush", {"            ", "            ", "            ", "            ",
                      "            ", "            ", "            ", "     * *    ",
                      "TTTTTTTTTTTT", "############"});
    MoveCell(BlockMap.cells[7][5], 20, 0);   // its right side now at x 500
    MoveCell(BlockMap.cells[7][7], -20, 0);  // its left side now at x 540
    struct Case {
        int32_t state;
        bool crushed;
    };
    for (const Case c : std::vector<Case>{{PlayerNormal, true},
                                          {PlayerRecovering, true},
                                          {PlayerHurt, false}}) {
        // At (520, 610) her left box spans x 482.5 to 497.5, inside the block that ends at 500,
        // and her right box 542.5 to 557.5, inside the one that starts at 540. Both boxes lie at y
        // 600 to 620, within row 7 (560 to 640).
        StandOn(520, kGround);
        Player.state = c.state;
        // Timer 2 is early in both timed states, so neither runs out during the update and the
        // crush alone decides the result.
        Player.stateTimer = 2;
        UpdatePlayer();
        EXPECT_EQ(Player.state == PlayerDead, c.crushed) << "state " << c.state;
    }
}

TEST_F(PlayerStateTest, BlocksOnHeadAndFeetOnlySqueeze) {
    // A background block lowered onto her head while she stands on the ground.
    LoadMap("squeeze", {"            ", "            ", "            ", "            ",
                        "            ", "            ", "     *      ", "            ",
                        "TTTTTTTTTTTT", "############"});
    MoveCell(BlockMap.cells[6][5], 0, 30);  // its bottom now at y 590, her head box at 580..600
    StandOn(440, kGround);
    Player.state = PlayerRecovering;
    // Without the squeeze the timer would go on to 51, so the 1 below can come only from a reset.
    Player.stateTimer = 50;
    UpdatePlayer();
    EXPECT_EQ(Player.state, PlayerRecovering);
    EXPECT_EQ(Player.stateTimer, 1);  // set back to 0 by the squeeze, then counted
}

TEST_F(PlayerStateTest, DeathInAMainAreaCostsNoLifeAndRestarts) {
    struct Case {
        int32_t scene;
        int32_t lives;
        int32_t livesAfter;
        int32_t sceneAfter;
        int32_t music;
    };
    for (const Case c : std::vector<Case>{
             {SceneStagePlay, 3, 3, SceneAreaRestart, MusicAwaitStage},
             {SceneBossFight, 3, 2, SceneBossStart, MusicAwaitBoss},
             {SceneBossFight, 1, 0, SceneGameOver, MusicIdle},
             {SceneBossBeaten, 2, 2, SceneBossBeaten, MusicIdle}}) {
        // An earlier row leaves MusicState waiting for a piece, which the rows that expect
        // MusicIdle could otherwise inherit.
        ResetMusicState();
        SceneId = c.scene;
        Player.lives = c.lives;
        Player.state = PlayerDead;
        Player.stateTimer = 0;
        const int deaths = Stats.deaths;
        UpdatePlayer();  // t = 0: the burst, the sound, the life
        EXPECT_EQ(Player.lives, c.livesAfter);
        EXPECT_EQ(Stats.deaths, deaths + 1);
        int frames = 1;
        // The frame limit ends the last row, where the scene stays as it is. In the other rows the
        // scene changes well before it.
        while (SceneId == c.scene && frames < 400) {
            UpdatePlayer();
            ++frames;
        }
        if (c.sceneAfter != c.scene) {
            EXPECT_EQ(frames, 302) << "scene " << c.scene;  // t = 0 .. 301
            EXPECT_EQ(Brightness, 0);                      // faded out over t 120 .. 299
        }
        EXPECT_EQ(SceneId, c.sceneAfter);
        EXPECT_EQ(MusicState, c.music);
    }
}

TEST_F(PlayerStateTest, FreezeChainLapsesAfterNinetyFrames) {
    LoadMap("damaging", kDamagingFloor);
    // Column 2 is a plain block, so no hit disturbs the chain. It lasts through 90 updates, and
    // the 91st drops it from 3 straight to 0.
    StandOn(200, kGround);
    Player.freezeChain = 3;
    Player.freezeChainTimer = 0;
    for (int frame = 0; frame < 90; ++frame) UpdatePlayer();
    EXPECT_EQ(Player.freezeChain, 3);
    UpdatePlayer();
    EXPECT_EQ(Player.freezeChain, 0);
}

}  // namespace
