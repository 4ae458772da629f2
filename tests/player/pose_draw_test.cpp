// The heroine's pose choice, her animation cells, her blinking and the clock gauge.
#include <vector>

#include "player/spray.hpp"
#include "player_fixture.hpp"

namespace {

// Each test writes the global player record, or the clock globals, calls one function directly and
// compares the result with a table row or a fixed value. Neither a map nor a frame update takes
// part, so a failure points at the function itself. The fixture resets the state once for each
// test, not for each row, so a row sets every field its outcome depends on.
class PoseDrawTest : public PlayerTest {};

TEST_F(PoseDrawTest, PoseFollowsStateSprayGroundAndSpeed) {
    struct Case {
        int32_t state;
        uint8_t spraying;
        uint8_t onGround;
        double vx;
        int32_t airJumps;
        // The pose before the call counts because one branch leaves it alone: on the ground at
        // speed 9 no pose is chosen and PoseInAir stays. In the other rows it differs from the
        // expected pose, so an untouched field would fail.
        int32_t previous;
        int32_t pose;
    };
    const std::vector<Case> cases = {
        {PlayerHurt, 0, 1, 0, 0, PoseStanding, PoseHidden},
        {PlayerNormal, 1, 1, 0, 0, PoseStanding, PoseSprayStanding},
        {PlayerNormal, 1, 1, 2, 0, PoseStanding, PoseSprayWalking},
        {PlayerNormal, 1, 0, 0, 0, PoseStanding, PoseSprayInAir},
        {PlayerNormal, 0, 1, 0, 0, PoseInAir, PoseStanding},
        {PlayerNormal, 0, 1, -3.5, 0, PoseStanding, PoseWalking},
        {PlayerNormal, 0, 1, 9, 0, PoseInAir, PoseInAir},  // too fast: the last pose stays
        {PlayerRecovering, 0, 0, 0, 1, PoseStanding, PoseInAir},
        {PlayerNormal, 0, 0, 3, 2, PoseStanding, PoseInAirMultiJump},
    };
    for (const Case& c : cases) {
        Player.state = c.state;
        sprayActive = c.spraying;
        Player.onGround = c.onGround;
        Player.vx = c.vx;
        Player.airJumps = c.airJumps;
        Player.pose = c.previous;
        ChoosePlayerPose();
        EXPECT_EQ(Player.pose, c.pose) << "state " << c.state << " vx " << c.vx;
    }
}

TEST_F(PoseDrawTest, SheetsPlayFromTheirLastCell) {
    struct Case {
        int32_t pose;
        int32_t timer;
        int sheet;
        int cell;
    };
    // Cells run backwards and wrap. The standing rows fit 3 - (timer / 6) % 4: timer 6 gives 2, 23
    // gives 0, and 24 starts again at 3.
    const std::vector<Case> cases = {
        {PoseStanding, 0, 0, 3},       {PoseStanding, 6, 0, 2},      {PoseStanding, 23, 0, 0},
        {PoseStanding, 24, 0, 3},      {PoseWalking, 0, 1, 7},       {PoseWalking, 39, 1, 0},
        {PoseSprayStanding, 39, 3, 0}, {PoseSprayStanding, 10, 3, 2}, {PosePushing, 5, 9, 6},
        {PoseInAirMultiJump, 19, 10, 0},
    };
    for (const Case& c : cases) {
        // No row expects sheet -1, so a call that leaves the sheet unwritten fails.
        int sheet = -1;
        EXPECT_EQ(PlayerSheetCell(c.pose, c.timer, &sheet), c.cell) << "pose " << c.pose;
        EXPECT_EQ(sheet, c.sheet) << "pose " << c.pose;
    }
    int sheet = -1;
    EXPECT_EQ(PlayerSheetCell(PoseHidden, 0, &sheet), -1);
}

TEST_F(PoseDrawTest, BlinksWhileHurtOrRecovering) {
    struct Case {
        int32_t state;
        int32_t timer;
        int32_t pose;
        bool visible;
    };
    // Recovering is seen at timer 3 and unseen at 4, while the normal state ignores the timer. The
    // hidden states use timer 3, so the blink cannot be what hides them.
    const std::vector<Case> cases = {
        {PlayerNormal, 4, PoseStanding, true},  {PlayerRecovering, 3, PoseStanding, true},
        {PlayerRecovering, 4, PoseStanding, false}, {PlayerHurt, 3, PoseHidden, false},
        {PlayerDead, 3, PoseStanding, false},   {PlayerNone, 3, PoseStanding, false},
    };
    for (const Case& c : cases) {
        Player.state = c.state;
        Player.stateTimer = c.timer;
        Player.pose = c.pose;
        EXPECT_EQ(PlayerVisible(), c.visible) << "state " << c.state << " timer " << c.timer;
    }
}

TEST_F(PoseDrawTest, ClockGaugeFillsOneSegmentPerElapsedSecond) {
    TimeLimit = 150;
    TimeLeft = 150;
    EXPECT_EQ(ClockGaugeSegments(), 0);
    TimeLeft = 149;
    EXPECT_EQ(ClockGaugeSegments(), 1);
    TimeLeft = 0;
    ASSERT_EQ(ClockGaugeSegments(), 150);
    double top = 0, bottom = 0;
    ClockGaugeSegment(0, &top, &bottom);
    EXPECT_DOUBLE_EQ(top, 126);
    EXPECT_DOUBLE_EQ(bottom, 126 + 1.82);
    // One segment is 273 / 150 = 1.82 pixels high, so the last ends at 126 + 150 * 1.82 = 399,
    // give or take rounding.
    ClockGaugeSegment(149, &top, &bottom);
    EXPECT_NEAR(bottom, 126 + 273, 1e-9);  // the whole 273-pixel gauge
    TimeLimit = 0;                         // never given by a stage, and not divided by
    EXPECT_EQ(ClockGaugeSegments(), 0);
}

}  // namespace
