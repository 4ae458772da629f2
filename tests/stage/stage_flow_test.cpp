// The stage flow: the intro and the clock, the goal, restarts, the next
// stage, the scrolling background and the fade.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "test_dir.hpp"
#include "game/compose_frame.hpp"
#include "core/fonts.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "game/reset_all.hpp"
#include "game/stage_flow.hpp"
#include "frontend/unlock_list.hpp"
#include "platform/kit.hpp"
#include "player/player.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain/terrain_images.hpp"

namespace {

namespace fs = std::filesystem;

// Gives each test a headless platform, a data folder it can write to and freshly reset game state.
// Tests then set the globals they need and call the stage functions directly.
class StageFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SetHeadless({true, ""});
        dataDir = TestDir() / "dat";
        // Maps are read from blockmat and the unlock list is written to list, so both folders must
        // exist before a test starts a stage or reaches the goal.
        fs::create_directories(dataDir / "blockmat");
        fs::create_directories(dataDir / "list");
        kit::SetDataDirectory(dataDir.string());
        // The game state is global and outlives a test within one process; without these resets a
        // result could depend on which test ran before.
        ResetAllGameState();
        SetDefaultPadButtons();
        ResetPlayer();
    }
    // Each text line is one row of map cells, 80 pixels a side. Binary mode writes the line breaks
    // exactly as given.
    void WriteMap(const char* name, const char* text) {
        std::ofstream(dataDir / "blockmat" / name, std::ios::binary) << text;
    }

    fs::path dataDir;
};

// The distance is measured in a straight line and must be strictly below 100: (60, 80) is exactly
// 100 away and misses, while (60, 79.9) is about 99.92 away and counts.
TEST_F(StageFlowTest, GoalIsCloserThanOneHundredPixels) {
    struct Case {
        double dx, dy;
        bool reached;
    };
    for (const Case c : std::vector<Case>{
             {99, 0, true}, {100, 0, false}, {0, -99.9, true}, {60, 80, false}, {60, 79.9, true}}) {
        // CheckGoal changes the scene, its frame and the unlock list, so every case sets them
        // again. The odd frame 57 shows whether a miss left SceneFrame alone.
        SceneId = SceneStagePlay;
        SceneFrame = 57;
        StageIndex = 2;
        StageUnlocked.fill(0);
        GoalPosition = {6240, -200};
        Player.x = 6240 + c.dx;
        Player.y = -200 + c.dy;
        CheckGoal();
        EXPECT_EQ(SceneId == SceneClearTime, c.reached) << c.dx << ", " << c.dy;
        EXPECT_EQ(StageUnlocked[2], c.reached ? 1 : 0);
        EXPECT_EQ(SceneFrame, c.reached ? 0 : 57);
    }
}

// Stage index 0 is unlocked beforehand and the goal adds index 2, so the file must show both ones:
// the earlier entry is kept. No .tmp file may stay behind.
TEST_F(StageFlowTest, GoalWritesTheUnlockListWhole) {
    StageIndex = 2;
    StageUnlocked[0] = 1;
    GoalPosition = {100, 100};
    Player.x = Player.y = 100;
    CheckGoal();
    std::ifstream in(dataDir / "list" / "select.lst", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "/1,2,3,4,5,6\r\n1,0,1,0,0,0\r\n");
    EXPECT_FALSE(fs::exists(dataDir / "list" / "select.lst.tmp"));
}

TEST_F(StageFlowTest, IntroHoldsThenPansToTheHeroine) {
    MainAreaStartValues[0]();
    Player.x = 400;
    Player.y = 610;
    // The loop counts with the global SceneFrame itself, because RunIntroAndClock reads it.
    // Afterwards it equals kIntroPanEnd, the frame the last call of this test needs.
    for (SceneFrame = 0; SceneFrame < kIntroPanEnd; ++SceneFrame) {
        RunIntroAndClock();
        EXPECT_EQ(Player.ControlEnabled, 0);
        if (SceneFrame < kIntroStillFrames) {
            EXPECT_EQ(Camera.x, 5940);
            EXPECT_EQ(Camera.y, 0);
        }
    }
    EXPECT_NEAR(Camera.x, 400, 1e-6);
    // The camera settles 100 pixels above her: 610 - 100.
    EXPECT_NEAR(Camera.y, 510, 1e-6);
    EXPECT_EQ(IntroPanStep.x, 0);
    EXPECT_EQ(ElapsedSeconds, 0);
    RunIntroAndClock();  // frame 240: control and the clock start
    EXPECT_EQ(Player.ControlEnabled, 1);
    EXPECT_EQ(ClockFrames, 1);
}

TEST_F(StageFlowTest, ClockCountsSecondsAndStopsAtZero) {
    // Starts right after the intro, so every call counts as a clock frame.
    SceneFrame = kIntroPanEnd;
    TimeLimit = 150;
    TimeLeft = 2;
    ClockFrames = 0;
    // 240 frames are 4 seconds. TimeLeft goes from 2 to 1 at frame 60, reaches 0 a second later
    // and must stay there, while ElapsedSeconds runs on to 4.
    for (int frame = 1; frame <= 240; ++frame) {
        RunIntroAndClock();
        if (frame == 59) {
            EXPECT_EQ(TimeLeft, 2);
        }
        if (frame == 60) {
            EXPECT_EQ(TimeLeft, 1);
        }
    }
    EXPECT_EQ(TimeLeft, 0);
    EXPECT_EQ(ElapsedSeconds, 4);
}

TEST_F(StageFlowTest, RestartGivesTheClockAndTheClearTimeBack) {
    // The p is in column 2, row 2, and gives the start position: x is 2 * 80 + 40 = 200 and y is 2
    // * 80 - 40 = 120.
    WriteMap("b-st0-0.map", "          \n          \n  p       \nTTTTTTTTTT");
    StageIndex = 0;
    StartStage();
    EXPECT_EQ(TimeLimit, 150);
    EXPECT_EQ(Player.x, 200);
    EXPECT_EQ(Player.y, 120);
    EXPECT_EQ(GoalPosition.x, 6240);
    // As if 138 of the 150 seconds had been played when she died.
    TimeLeft = 12;
    ElapsedSeconds = 138;
    Player.state = PlayerDead;
    Player.x = 900;
    RestartArea();
    EXPECT_EQ(TimeLeft, 150);
    EXPECT_EQ(ElapsedSeconds, 0);
    EXPECT_EQ(SceneFrame, 0);
    EXPECT_EQ(Player.state, PlayerNormal);
    EXPECT_EQ(Player.x, 200);
    EXPECT_EQ(Player.lives, 3);
    EXPECT_EQ(Brightness, 255);
}

// A balloon under her start: she lands on it in the intro and sinks with it
// out of the two-row map, every attempt.
TEST_F(StageFlowTest, BalloonsComeBackAfterEveryDeath) {
    WriteMap("b-st2-0.map", " p  \n o  ");
    StageIndex = 2;
    StartStage();
    SceneId = SceneStagePlay;
    int deaths = 0;
    // The frame limit, 1000 for each attempt on average, ends the loop if she stops dying; the
    // assertion below then fails instead of the test hanging.
    for (int frame = 0; frame < 20 * 1000 && deaths < 20; ++frame) {
        PlayStageFrame();
        // The test stands in for the scene loop here: it restarts the area itself and puts the
        // play scene back, or PlayStageFrame would go on in the wrong scene.
        if (SceneId == SceneAreaRestart) {
            ++deaths;
            RestartArea();
            SceneId = SceneStagePlay;
        }
    }
    ASSERT_EQ(deaths, 20);
    int active = 0;
    // Counting all balloons catches one that did not come back as well as copies piling up over
    // the restarts.
    for (const BlockCell& b : Balloons) active += b.active;
    EXPECT_EQ(active, 1);
    // The o is in column 1, row 1, so its cell starts at (80, 80).
    EXPECT_EQ(Balloons[0].x, 80);
    EXPECT_EQ(Balloons[0].y, 80);
    // The twenty-first attempt still rides it.
    for (int frame = 0; frame < 60; ++frame) PlayStageFrame();
    EXPECT_EQ(Balloons[0].triggered, 1);
    EXPECT_GT(Balloons[0].y, 80);
    EXPECT_EQ(Player.onGround, 1);
    // She stands over the middle of the balloon, half a cell from its left edge.
    EXPECT_EQ(Player.x, Balloons[0].x + 40);
    EXPECT_EQ(Player.state, PlayerNormal);
}

// Boarding a ride in the intro gives no control: holding right through the
// intro leaves her where the ride puts her.
TEST_F(StageFlowTest, RidesDoNotGiveControlDuringTheIntro) {
    struct Case {
        const char* map;
        double x;  // where she stands at the end of the intro
    };
    const std::vector<Case> cases = {
        // A balloon she cannot steer: she stays over it at her start.
        {"   p     \n   o     \n         \n#########", 280},
        // A cart that a wall sends home as soon as it moves: she rides it in place.
        {"   p     \n   _#    \n   z#    \n#########", 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        WriteMap("b-st3-0.map", c.map);
        StageIndex = 3;
        StartStage();
        SceneId = SceneStagePlay;
        // PadHold counts the frames a button has been down, so the test sets 1 for the press and
        // adds one after each frame. The index goes through the button settings made in SetUp.
        PadHold[PadButtonConfig[ActionRight]] = 1;
        // Covers exactly the intro; the PlayStageFrame after the checks is the first one with
        // control.
        for (int frame = 0; frame < kIntroPanEnd; ++frame) {
            PlayStageFrame();
            EXPECT_EQ(Player.ControlEnabled, 0) << "frame " << frame;
            PadHold[PadButtonConfig[ActionRight]] += 1;
        }
        // The tolerance allows for small shifts on the ride but still tells the cart's 270 from
        // the start position 280.
        EXPECT_NEAR(Player.x, c.x, 2.5);
        EXPECT_EQ(Player.onGround, 1);
        // The clock starts and her steering comes back.
        PlayStageFrame();
        EXPECT_EQ(Player.ControlEnabled, 1);
    }
}

// Each way into an area begins the random stream again from the run's seed, so
// an area reached through the whole game plays as it does after a warp.
TEST_F(StageFlowTest, EveryAreaStartRestartsTheRandomStream) {
    // The boss area start reads the second map, the other two starts the first.
    WriteMap("b-st0-0.map", "          \n  p       \nTTTTTTTTTT");
    WriteMap("b-st0-1.map", "          \n  p       \nTTTTTTTTTT");
    kit::SeedRandom(99);
    // The first number after seeding is the reference: each start must make it come up again.
    const int first = kit::RandomInt(1 << 30);
    struct Case {
        const char* name;
        void (*start)();
    };
    for (const Case c : std::vector<Case>{
             {"stage start", StartStage}, {"area restart", RestartArea}, {"boss area start", StartBossArea}}) {
        SCOPED_TRACE(c.name);
        StageIndex = 0;
        // Moves the stream away from its beginning, so that a start which did not reseed would
        // give another number.
        for (int i = 0; i < 37; ++i) kit::RandomInt(1000);
        c.start();
        EXPECT_EQ(kit::RandomInt(1 << 30), first);
    }
}

TEST_F(StageFlowTest, MissingMapStillStartsTheStage) {
    // No test writes b-st1-0.map, so the load fails.
    StageIndex = 1;
    ::testing::internal::CaptureStderr();
    StartStage();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[エラー] マップデータ読み込みエラー"), std::string::npos);
    // The time limit, the goal and the brightness do not come from the map, so they must be set
    // even though it failed to load.
    EXPECT_EQ(TimeLimit, 150);
    EXPECT_EQ(GoalPosition.x, 6280);
    EXPECT_EQ(Brightness, 255);
}

TEST_F(StageFlowTest, BossAreaStartValues) {
    struct Case {
        int32_t stage;
        double x, y;
    };
    WriteMap("b-st1-1.map", "          \n          ");
    // Only index 1 has a map here, and it has no p. Index 3 has none at all, yet both must start
    // at (400, 600).
    for (const Case c : std::vector<Case>{{1, 400, 600}, {3, 400, 600}}) {
        StageIndex = c.stage;
        StartBossArea();
        EXPECT_EQ(AreaIndex, 1);
        EXPECT_EQ(Player.x, c.x);
        EXPECT_EQ(Player.y, c.y);
        EXPECT_EQ(TimeLeft, 200);
        // Starting a boss area leaves SceneFrame at 1, where RestartArea leaves it at 0.
        EXPECT_EQ(SceneFrame, 1);
    }
    // Stage 1 keeps the start of the map loaded before (variant A).
    StageIndex = 0;
    // Stands in for the main area's map, which would have set the start.
    PlayerStart = {280, 520};
    StartBossArea();
    EXPECT_EQ(Player.x, 280);
    EXPECT_EQ(Player.y, 520);
}

TEST_F(StageFlowTest, NextStageAfterABoss) {
    struct Case {
        int32_t stageBefore;
        int32_t lives;
        int32_t scene;
    };
    // Lives matter only after the fifth stage (index 4): with all 3 the sixth stage starts, with 2
    // the story goes to the last conversation. After the sixth it goes there even with 3.
    for (const Case c : std::vector<Case>{{0, 1, SceneStageStart},
                                          {3, 3, SceneStageStart},
                                          {4, 3, SceneStageStart},
                                          {4, 2, SceneLoadTalk4},
                                          {5, 3, SceneLoadTalk4}}) {
        StageIndex = c.stageBefore;
        Player.lives = c.lives;
        AdvanceStage();
        // The index moves on in every case, so it becomes 6 after the last stage.
        EXPECT_EQ(StageIndex, c.stageBefore + 1);
        EXPECT_EQ(SceneId, c.scene) << "stage " << c.stageBefore << " lives " << c.lives;
    }
}

TEST_F(StageFlowTest, BackgroundScrollsOnePixelAFrame) {
    BackgroundWidth = 1100;
    struct Case {
        int32_t frame;
        int first, second;
    };
    // Two copies lie side by side, the second always one width to the right of the first. At frame
    // 1099 they are at -1099 and 1; at 1100 the pair wraps back to 0 and 1100.
    for (const Case c : std::vector<Case>{
             {0, 0, 1100}, {1, -1, 1099}, {1099, -1099, 1}, {1100, 0, 1100}, {1101, -1, 1099}}) {
        SceneFrame = c.frame;
        int first = 0, second = 0;
        BackgroundPositions(&first, &second);
        EXPECT_EQ(first, c.first) << c.frame;
        EXPECT_EQ(second, c.second) << c.frame;
    }
}

TEST_F(StageFlowTest, FadeDimsOverOneHundredEightyCallsThenStartsAgain) {
    FadeFrame = 0;
    // Starting dark shows that the first call sets the brightness from the fade's own counter: it
    // must give 255, whatever was there before.
    Brightness = 0;
    for (int call = 1; call <= 181; ++call) {
        FadeOutStep();
        if (call <= 179) {
            EXPECT_EQ(Brightness, 256 - call) << call;
            EXPECT_EQ(FadeFrame, call);
        } else if (call == 180) {
            // Call 179 leaves 77, and call 180 goes straight to 0 and resets the counter. A
            // further call would therefore light the screen up again, as the 181st shows.
            EXPECT_EQ(Brightness, 0);
            EXPECT_EQ(FadeFrame, 0);
        } else {
            EXPECT_EQ(Brightness, 255);
            EXPECT_EQ(FadeFrame, 1);
        }
    }
}

TEST_F(StageFlowTest, AfterTheBossFadesFromFrameTwoHundredAndLeavesAt380) {
    WriteMap("b-st0-1.map", "          \n          \nTTTTTTTTTT");
    StageIndex = 0;
    StartBossArea();
    SceneId = SceneBossBeaten;
    // StartBossArea left this at 1; the count of 380 below needs it to start from 0.
    SceneFrame = 0;
    int frames = 0;
    // The limit of 500 ends the loop if the scene is never left.
    while (SceneId == SceneBossBeaten && frames < 500) {
        PlayAfterBossFrame();
        ++frames;
        // The fade has not begun yet. From frame 200 its 180 steps fill the rest of the scene: 200
        // + 180 = 380.
        if (SceneFrame == 199) {
            EXPECT_EQ(FadeFrame, 0);
        }
    }
    EXPECT_EQ(frames, 380);
    EXPECT_EQ(SceneId, SceneLoadTalk3);
}

}  // namespace

namespace {

// The stage-1 maps as built into the data tree.
TEST(Stage1MapsTest, BossArenaStartsWhereTheMainAreaDid) {
    // This test does not use the fixture, because it reads the built maps, so it does the setup
    // itself.
    kit::SetHeadless({true, ""});
    kit::SetDataDirectory((fs::path(FROSTLINE_BUILD_DIR) / "dat").string());
    ResetAllGameState();
    ResetPlayer();
    StageIndex = 0;
    StartStage();
    // A copy, because starting the boss area may change the global.
    const Vec2 mainStart = PlayerStart;
    // 80 columns of 80 pixels; the goal at 6240 is the left edge of column 78.
    EXPECT_EQ(MapWidthPx, 6400);
    EXPECT_EQ(GoalPosition.x, 6240);
    StartBossArea();
    EXPECT_EQ(AreaIndex, 1);
    EXPECT_EQ(Player.x, mainStart.x);
    EXPECT_EQ(Player.y, mainStart.y);
    // The arena holds the stage-1 boss between x 120 and 760 on a floor below y 654.
    EXPECT_GT(MapWidthPx, 760);
    EXPECT_GT(MapHeightPx, 654);
}

}  // namespace

namespace {

// What the map tool tells level designers a stage shows is what the stage's
// loader puts into the picture slots, with the built pictures.
TEST(StagePicturesTest, LoadersFillTheSlotsTheStagesAreSaidToShow) {
    kit::SetHeadless({true, ""});
    // The platform has to be running before the loaders can fill the slots with real pictures.
    ASSERT_EQ(kit::InitPlatform(), 0);
    kit::SetDataDirectory((fs::path(FROSTLINE_BUILD_DIR) / "dat").string());
    for (int stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE(stage);
        // Clears the slots of the stage before; otherwise its pictures would count as loaded by
        // this one.
        ResetAllGameState();
        // The tool's stage numbers start at 1, StageIndex at 0.
        StageIndex = stage - 1;
        StageAssetLoaders[StageIndex]();
        for (int32_t image = 0; image < kWaterImageFirst; ++image) {
            // A slot is filled when its handle is not negative. Comparing both sides for equality
            // catches a picture nobody announced as well as a missing one. Slots from
            // kWaterImageFirst on are not compared.
            EXPECT_EQ(BlockImages[image] >= 0, StageLoadsBlockImage(stage, image)) << "slot " << image;
        }
        EXPECT_EQ(BalloonImage >= 0, StageLoadsBalloonImage(stage));
        EXPECT_EQ(CartImage >= 0, StageLoadsCartImage(stage));
    }
    // Reset while the platform still runs, so that no handle from it is left in the globals for a
    // later test.
    ResetAllGameState();
    kit::EndPlatform();
}

}  // namespace
