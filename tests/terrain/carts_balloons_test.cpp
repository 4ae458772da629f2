// Carts on rails and balloons under the heroine's feet.
#include <algorithm>
#include <string>
#include <vector>

#include "terrain/carts_balloons.hpp"
#include "terrain_fixture.hpp"

namespace {

class CartTest : public TerrainTest {
protected:
    // A cart in row 0 above a rail of 'z' cells in row 1, with extra codes in row 0.
    BlockCell& LoadCartOnRail(const std::string& row0) {
        EXPECT_EQ(LoadMapText(row0 + "\n" + std::string(row0.size(), 'z') + "\n" +
                              std::string(row0.size(), ' ')),
                  0);
        return Carts[0];
    }
    void StepOnCart(const BlockCell& cart) {
        Player.airborne = 0;
        PlaceFeet(cart.x, cart.top);
        UpdateCarts();
        FeetAway();
    }
};

TEST_F(CartTest, RideAlongAFlatRailAndHomeAt600) {
    BlockCell& cart = LoadCartOnRail(" _" + std::string(98, ' '));
    const double home = cart.x;
    for (int i = 0; i < 20; ++i) UpdateCarts();
    EXPECT_DOUBLE_EQ(cart.x, home);  // waits for the heroine
    EXPECT_DOUBLE_EQ(cart.y, 40);    // held by the rail, not falling

    Player.x = 0;
    StepOnCart(cart);  // frame f
    EXPECT_DOUBLE_EQ(Player.x, home - 10);
    EXPECT_EQ(cart.triggered, 1);
    EXPECT_EQ(cart.timer, 1);
    UpdateCarts();  // f+1: speed 2, but the velocity was taken before
    EXPECT_DOUBLE_EQ(cart.x, home);
    EXPECT_DOUBLE_EQ(cart.speed, 2);
    UpdateCarts();  // f+2: first move, toward larger x
    EXPECT_DOUBLE_EQ(cart.x, home + 2);
    while (cart.timer < 121) UpdateCarts();
    EXPECT_NEAR(cart.speed, 12, 1e-9);
    const double before = cart.x;
    UpdateCarts();
    EXPECT_NEAR(cart.x - before, 12, 1e-9);
    // Only a probe landing exactly on a joint between two rail cells misses
    // both edges and lets the cart drop 0.2 for that frame.
    EXPECT_NEAR(cart.y, 40, 1);
    while (cart.timer < 600) UpdateCarts();
    UpdateCarts();  // timer 600: home again, waiting
    EXPECT_DOUBLE_EQ(cart.x, home);
    EXPECT_EQ(cart.timer, 0);
    EXPECT_EQ(cart.triggered, 0);
    EXPECT_DOUBLE_EQ(cart.left, home - 80);
    EXPECT_DOUBLE_EQ(cart.edges[0].x2, home + 80);
}

TEST_F(CartTest, AWallSendsTheCartHome) {
    BlockCell& cart = LoadCartOnRail(" _      #  ");
    const double home = cart.x;
    StepOnCart(cart);
    double farthest = home;
    for (int i = 0; i < 200 && cart.triggered; ++i) {
        UpdateCarts();
        farthest = std::max(farthest, cart.x);
    }
    EXPECT_EQ(cart.triggered, 0);
    EXPECT_DOUBLE_EQ(cart.x, home);
    // The probe (radius 40) reached the wall's left side at x = 640.
    EXPECT_LT(farthest, 640 - 40 + 12);
    EXPECT_GT(farthest, 640 - 40 - 12);
}

TEST_F(CartTest, WithoutRailACartFallsAtMost12PerFrame) {
    ASSERT_EQ(LoadMapText(" _ \n   \n   \n   "), 0);
    BlockCell& cart = Carts[0];
    for (int i = 0; i < 60; ++i) UpdateCarts();
    const double before = cart.y;
    UpdateCarts();
    EXPECT_NEAR(cart.y - before, 12, 1e-9);
}

TEST_F(CartTest, RiderIsHeldButTheRailPassGivesTheSteeringBack) {
    // Over the map every cell has a box, so the rail pass gives the steering back.
    BlockCell& cart = LoadCartOnRail(" _  ");
    Player.ControlEnabled = 1;
    Player.vx = 3;
    Player.airborne = 0;
    PlaceFeet(cart.x, cart.top);
    UpdateCarts();
    EXPECT_EQ(Player.ControlEnabled, 1);
    EXPECT_DOUBLE_EQ(Player.vx, 0);
    // Airborne, she is not taken along.
    Player.x = 500;
    Player.airborne = 1;
    UpdateCarts();
    EXPECT_DOUBLE_EQ(Player.x, 500);
}

class BalloonTest : public TerrainTest {
protected:
    // The heroine's feet on the balloon, as her own update leaves them.
    void StandOn(const BlockCell& balloon) { PlaceFeet(balloon.x + 40, balloon.top); }
};

TEST_F(BalloonTest, SteeredWithFrictionAndSinkingOnceTouched) {
    ASSERT_EQ(LoadMapText("  o     \n        \n        "), 0);
    BlockCell& balloon = Balloons[0];
    StandOn(balloon);
    HoldAction(ActionRight, 1);
    UpdateBalloons();
    EXPECT_DOUBLE_EQ(balloon.x, 162.5);
    EXPECT_DOUBLE_EQ(balloon.y, 0);  // sinks from the frame after the first touch
    EXPECT_EQ(Player.facingRight, 1);
    EXPECT_DOUBLE_EQ(Player.x, 200);
    EXPECT_EQ(Player.ControlEnabled, 0);
    EXPECT_EQ(SoundRequest[14].SoundRequested, 1);
    StandOn(balloon);
    UpdateBalloons();
    EXPECT_DOUBLE_EQ(balloon.x, 165);
    EXPECT_DOUBLE_EQ(balloon.y, 1);
    HoldAction(ActionRight, 0);
    std::vector<double> speeds;
    for (int i = 0; i < 5; ++i) {
        StandOn(balloon);
        UpdateBalloons();
        speeds.push_back(balloon.vx);
    }
    EXPECT_EQ(speeds, (std::vector<double>{2.0, 1.5, 1.0, 0.5, 0}));
    FeetAway();
    UpdateBalloons();
    EXPECT_EQ(Player.ControlEnabled, 1);
    EXPECT_DOUBLE_EQ(balloon.y, 7);  // keeps sinking for ever
}

TEST_F(BalloonTest, CannotBeSteeredIntoABlock) {
    ASSERT_EQ(LoadMapText(" o#\n   "), 0);
    BlockCell& balloon = Balloons[0];
    HoldAction(ActionRight, 1);
    for (int i = 0; i < 10; ++i) {
        StandOn(balloon);
        UpdateBalloons();
    }
    EXPECT_DOUBLE_EQ(balloon.x, 82.5);  // one step into the box, then stopped
    HoldAction(ActionRight, 0);
    HoldAction(ActionLeft, 1);
    StandOn(balloon);
    UpdateBalloons();
    EXPECT_DOUBLE_EQ(balloon.x, 80);  // leaving is allowed
    EXPECT_EQ(Player.facingRight, 0);
}

TEST_F(BalloonTest, AnUntouchedBalloonGivesTheSteeringBack) {
    ASSERT_EQ(LoadMapText(" o  o\n     "), 0);
    StandOn(Balloons[0]);
    UpdateBalloons();
    EXPECT_EQ(Player.ControlEnabled, 1);  // the second balloon, later in slot order
    StandOn(Balloons[1]);
    UpdateBalloons();
    EXPECT_EQ(Player.ControlEnabled, 0);
}

}  // namespace
