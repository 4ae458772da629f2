// The stage-5 giant: its programs by hit points, anger after every second
// hit, its body that hurts and breaks ice, the stomp, its summons and its leap.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "audio/sound_effects.hpp"
#include "audio/sound_request.hpp"
#include "bosses/boss_stage5.hpp"
#include "bosses/boss_stages.hpp"
#include "bosses/driver_fixture.hpp"
#include "effects/effects.hpp"
#include "effects/screen_shake.hpp"
#include "enemies/enemy.hpp"
#include "terrain/block_map.hpp"
#include "terrain/ice_blocks.hpp"
#include "test_dir.hpp"

namespace {

// Checks the stage-5 giant by setting up one situation, advancing to a program frame and reading
// the boss, enemies, ice, effects and screen shake afterwards. SetUp starts the fight with the
// heroine at x 300, and cases that need a fresh boss call it again. Values set by hand must come
// after that call and before the frame that reads them. The body and stomp tests run a single
// step, while the summon and leap tests follow the program through time. LoadArena gives the leap
// a real floor to land on.
class Stage5BossTest : public DriverFixture {
protected:
    void SetUp() override { StartFight(5, 300, 600); }

    // The giant standing on a floor at y 640 in an arena from x 80 to 960.
    void LoadArena() {
        // With cells of 80 px, the T row at index 8 puts the floor at 8 * 80 = 640, and the inner
        // columns 1 to 11 span x 80 to 960.
        const std::string path = (TestDir() / "arena.map").string();
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // written and closed before the map is loaded.
        std::ofstream(path, std::ios::binary) << "#           #\n#           #\n#           #\n"
                                                 "#           #\n#           #\n#           #\n"
                                                 "#           #\n#           #\n#TTTTTTTTTTT#\n"
                                                 "#############";
        ASSERT_EQ(LoadBlockMapFile(path.c_str()), 0);
    }

    static Enemy& LiveEnemy(int32_t slot, int32_t state) {
        Enemy& e = Enemies[slot];
        // Resetting the whole record first removes anything left in the slot; the position at
        // 2000, 2000 keeps the enemy far from the fight.
        e = Enemy{};
        e.state = state;
        e.hitPoints = 10;
        e.x = 2000;
        e.y = 2000;
        return e;
    }
};

TEST_F(Stage5BossTest, ProgramFollowsTheHitPointsAtItsStart) {
    struct Case {
        int32_t hitPoints, program, length;
    };
    // The cases sit on both ends of each range: 12 to 9, 8 to 5, and 4 to 1.
    const Case cases[] = {{12, 0, 720}, {9, 0, 720}, {8, 1, 720}, {5, 1, 720}, {4, 2, 1140}, {1, 2, 1140}};
    for (const Case& c : cases) {
        SetUp();
        Boss.hitPoints = c.hitPoints;
        RunFrame();
        EXPECT_EQ(BossProgram.spare, c.program) << "hit points " << c.hitPoints;
        EXPECT_EQ(BossProgram.programLength, c.length) << "hit points " << c.hitPoints;
    }
}

TEST_F(Stage5BossTest, EverySecondHitMakesItAngryAtOnceExceptWhenDesperate) {
    // These are the top hit points of the three programs, so two hits are tried from each: 12 to
    // 10, 8 to 6, 4 to 2.
    for (const int32_t hitPoints : {12, 8, 4}) {
        SetUp();
        Boss.hitPoints = hitPoints;
        RunToProgramFrame(100);
        LandHit();
        RunFrame();
        EXPECT_EQ(Boss.hitPoints, hitPoints - 1);
        EXPECT_EQ(Boss.counterA, 0);
        // 130 frames outlast the hurt reaction and the blinking; a second hit during the blinking
        // would not count.
        RunFrames(130);  // blinking over
        ASSERT_EQ(Boss.state, BossFighting);
        LandHit();
        RunFrame();
        EXPECT_EQ(Boss.hitPoints, hitPoints - 2);
        if (hitPoints > 4) {
            EXPECT_EQ(Boss.counterA, 1) << "hit points " << hitPoints;
            EXPECT_EQ(Boss.mode, 0);
            // Anger sets the program back to frame 0 at once, so the next RunFrame is already the
            // first frame of the angry run.
            EXPECT_EQ(BossProgram.programFrame, 0);
            RunFrame();  // the angry run's first frame: it backs away from her
            EXPECT_EQ(Boss.pose, 3);
            EXPECT_EQ(Boss.vx, Player.x > Boss.x ? -1 : 1);
        } else {
            EXPECT_EQ(Boss.counterA, 0);
            // The desperate program is not interrupted: its frame counter keeps its place instead
            // of going back to 0.
            EXPECT_NE(BossProgram.programFrame, 0);
        }
    }
}

TEST_F(Stage5BossTest, BodyHurtsTheHeroineOnlyWhileVulnerableAndSheIsNormal) {
    struct Case {
        uint8_t vulnerable;
        int32_t heroineState;
        double heroineX;
        int32_t hpLost;
    };
    const Case cases[] = {
        {1, PlayerNormal, 740, 40},  // right of its centre: she turns left, to it
        {1, PlayerNormal, 700, 40},
        {0, PlayerNormal, 700, 0},
        {1, PlayerHurt, 700, 0},
        {1, PlayerNormal, 820, 0},   // her box starts at x 800, past the body's 780
    };
    for (const Case& c : cases) {
        SetUp();
        Boss.x = 720;
        Boss.y = 470;
        Boss.vulnerable = c.vulnerable;
        PutHeroine(c.heroineX, 600);
        Player.state = c.heroineState;
        // The hit points are read after the setup and just before the single driver call, so the
        // difference is the damage of that one step.
        const int32_t hp = Player.hp;
        DriveStage5Boss();
        EXPECT_EQ(hp - Player.hp, c.hpLost) << "x " << c.heroineX;
        if (c.hpLost > 0) {
            EXPECT_EQ(Player.state, PlayerHurt);
            // She is turned toward the body: at 700, left of its centre at 720, she faces right;
            // at 740 she faces left.
            EXPECT_EQ(Player.facingRight, c.heroineX <= Boss.x ? 1 : 0);
        }
    }
}

TEST_F(Stage5BossTest, IceOnTheLowerBodyBreaksWithoutHurtingIt) {
    Boss.x = 720;
    Boss.y = 470;
    PutHeroine(300, 600);
    Enemy& inside = LiveEnemy(5, EnemyState::Held);
    // The block belongs to the held enemy in slot 5, so breaking it must also finish that enemy.
    // At x 680 it lies within the body, which reaches 60 px either side of 720; the block at 500
    // is clear of it.
    const int32_t lower = MakeSmallIce(5, 680, 600);
    IceBlocks[lower].vx = IceBlocks[lower].speed = 10;
    const int32_t clear = MakeSmallIce(kNoOwnerEnemy, 500, 600);
    ClearSoundRequests();
    RunFrame();
    EXPECT_EQ(IceBlocks[lower].active, 0);
    EXPECT_EQ(inside.hitPoints, -1);
    EXPECT_EQ(IceBlocks[clear].active, 1);
    EXPECT_EQ(SoundRequest[12].SoundRequested, 1);
    // Even a block moving at kicking speed costs the giant nothing here.
    EXPECT_EQ(Boss.hitPoints, 12);
    EXPECT_EQ(Boss.state, BossFighting);
}

TEST_F(Stage5BossTest, StompKillsEveryEnemyAndShattersKickableIceOnly) {
    Enemy& walking = LiveEnemy(0, EnemyState::Active);
    Enemy& held = LiveEnemy(1, EnemyState::Held);
    Enemy& dying = LiveEnemy(2, EnemyState::Dying);
    // A running timer of 30 makes it visible that the stomp restarts the death of an enemy that is
    // already dying.
    dying.stateTimer = 30;
    const int32_t small = MakeSmallIce(1, 400, 600);
    const int32_t large = MakeLargeIce(600, 560);
    Stomp(90);
    for (const Enemy* e : {&walking, &dying}) {
        // Each of these enemies started with 10 hit points and loses 20.
        EXPECT_EQ(e->hitPoints, -10);
        EXPECT_EQ(e->stateTimer, 0);
    }
    // The block's enemy is set to -20, then loses 20 more as an enemy.
    EXPECT_EQ(held.hitPoints, -40);
    EXPECT_EQ(IceBlocks[small].active, 0);
    EXPECT_EQ(IceBlocks[large].active, 1);
    // An empty slot has to stay free; the stomp must not turn it into a dying enemy.
    EXPECT_EQ(Enemies[3].state, EnemyState::Free);
    EXPECT_EQ(ScreenShake.active, 1);
    EXPECT_EQ(ScreenShake.duration, 90);
    EXPECT_EQ(ScreenShake.amplitude, 6);

    // A stomp while the shake runs leaves it as it is.
    UpdateScreenShake();
    Stomp(60);
    EXPECT_EQ(ScreenShake.duration, 90);
    // The single update moved the timer to 1; a restarted shake would show 0 here and a duration
    // of 60 above.
    EXPECT_EQ(ScreenShake.timer, 1);
}

TEST_F(Stage5BossTest, CallsFluffBallsToBothSidesAnnouncedByHexRings) {
    auto hexRings = [] {
        int n = 0;
        for (const Effect& e : Effects) n += e.active && e.kind == EffectHexRing ? 1 : 0;
        return n;
    };
    RunToProgramFrame(70);
    EXPECT_EQ(hexRings(), 0);
    // RunToProgramFrame(70) stops before frame 70 is run, so the rings appear with this extra
    // frame.
    RunFrame();
    EXPECT_EQ(hexRings(), 2);
    // Frame 100 has been run by now, 30 frames after the rings, and the announced enemies are
    // there.
    RunToProgramFrame(101);
    int found = 0;
    for (const Enemy& e : Enemies) {
        if (e.state != EnemyState::Active) continue;
        ++found;
        EXPECT_TRUE(e.x == 120 || e.x == 840);
        EXPECT_EQ(e.y, 600);
        EXPECT_EQ(e.kind, ReactionKind::SmallIce);
        EXPECT_EQ(e.imageSet, 3);
        EXPECT_EQ(e.width, 40);
        EXPECT_EQ(e.bodyCircle.radius, 10);
    }
    EXPECT_EQ(found, 2);
}

TEST_F(Stage5BossTest, CalmLeapLandsOnItsMarkForTheStomp) {
    LoadArena();
    PutHeroine(200, 600);  // left of it: it faces left and leaps to 240
    RunToProgramFrame(600);
    ASSERT_EQ(Boss.mirrored, 0);
    RunFrame();
    EXPECT_EQ(Boss.pose, 9);
    // This height is taken at the start of the leap and serves as the reference for the landing.
    const double standingY = Boss.y;
    RunToProgramFrame(660);
    EXPECT_NEAR(Boss.x, 240, 1e-6);
    // This runs frame 660, on which the giant stops over its mark and the stomp starts the shake.
    RunFrame();
    EXPECT_EQ(Boss.pose, 0);
    EXPECT_EQ(Boss.vx, 0);
    EXPECT_EQ(ScreenShake.active, 1);
    // A few more frames let it come to rest on the floor before the landing is checked.
    RunFrames(5);
    EXPECT_EQ(Boss.airborne, 0);
    // Its feet stop where they first touch the floor, up to one frame's fall (12) deep.
    EXPECT_NEAR(Boss.y, standingY, 24);
}

}  // namespace
