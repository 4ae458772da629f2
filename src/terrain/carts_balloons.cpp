/*
 * Moves the rideable objects held in two fixed slot tables. Each frame an object's box is tested
 * against the heroine's feet box; contact starts its timer, and riding fixes her x to the object
 * and takes her controls through the shared Player.ControlEnabled. Velocity then comes from rails
 * and a timed speed for carts, from her steering for balloons. MoveCell applies it last, shifting
 * position, box and edges together.
 */
#include "terrain/carts_balloons.hpp"

#include "audio/sound_request.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "platform/kit.hpp"
#include "terrain/collision.hpp"
#include "world/player_record.hpp"

std::array<BlockCell, kCartSlots> Carts;
std::array<BlockCell, kBalloonSlots> Balloons;

namespace {

constexpr int kCartRideSound = 20;
constexpr int kBalloonSound = 14;

template <typename Table>
int32_t FindFreeSlot(const Table& table) {
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].active == 0) return static_cast<int32_t>(i);
    }
    return -1;
}

bool TouchesHeroineFeet(const BlockCell& object) {
    const PlayerBox& f = Player.feetBox;
    return BoxesOverlap(object.left, object.top, object.right, object.bottom, f.left, f.top, f.right,
                        f.bottom);
}

bool BoxesOfCellsOverlap(const BlockCell& a, const BlockCell& b) {
    return BoxesOverlap(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
}

// The cart's rail contact over the grid cells around (x, y): slope edges set
// its course, a wall edge sends it home, and any cell box it overlaps gives
// the heroine her steering back.
void FollowRails(BlockCell& cart, double x, double y) {
    // The circle reaches from 10 above the cart's centre to 70 below, so it finds a rail in the
    // cell underneath: a cart at y 840 probes from 870, and a level rail at 890 is 20 away, inside
    // the radius of 40.
    const ProbeCircle probe{x, y + 30, 40};
    const CellWindow w = WindowAround(x, y, 500, 500);
    for (int32_t r = w.firstRow; r < w.endRow; ++r) {
        for (int32_t c = w.firstColumn; c < w.endColumn; ++c) {
            const BlockCell& cell = BlockMap.cells[r][c];
            for (const BlockEdge& e : cell.edges) {
                if (!TouchesEdge(probe, e)) continue;
                // The slope touched last in scan order sets the course. Its vy replaces the
                // gravity UpdateCart has just added, so a waiting cart with speed 0 stays on its
                // rail.
                if (cell.kind == BlockKind::Slope) {
                    cart.angle = e.angle;
                    cart.vx = kit::Cos(cart.angle) * cart.speed;
                    cart.vy = kit::Sin(cart.angle) * cart.speed;
                }
                if (IsWallEdge(e)) ResetCart(cart);
            }
            // Active is not tested: empty cells count, since the loader gives them a full box,
            // while slope cells get none.
            if (BoxesOfCellsOverlap(cart, cell)) Player.ControlEnabled = 1;
        }
    }
}

void UpdateCart(BlockCell& cart) {
    const double x = cart.x, y = cart.y;
    if (TouchesHeroineFeet(cart) && Player.airborne == 0) {
        Player.ControlEnabled = 0;
        Player.vx = 0;
        Player.x = cart.x - 10;
        if (cart.timer % 600 == 2) RequestSound(kCartRideSound);
    }
    if (ActionHold(ActionJump) == 1) kit::StopSound(SoundEffectHandles[kCartRideSound]);
    cart.vy += 0.2;
    if (cart.vy > 12) cart.vy = 12;
    FollowRails(cart, x, y);
    if (TouchesHeroineFeet(cart)) cart.triggered = 1;
    // The timer reads 1 in the frame after first contact. Speed becomes 2, holds through 60, then
    // 60 steps of 1/6 bring it to 12. FollowRails has already run, so a new speed reaches vx and
    // vy one frame later.
    if (cart.timer == 1) {
        cart.speed = 2;
    } else if (cart.timer >= 61 && cart.timer <= 120) {
        cart.speed += 1.0 / 6;
    } else if (cart.timer >= 600) {
        ResetCart(cart);
    }
    MoveCell(cart, cart.vx, cart.vy);
    if (cart.triggered) ++cart.timer;
}

// A balloon cannot be steered into the box of an active cell beside it.
void StopBalloonAtCells(BlockCell& balloon, const CellWindow& w) {
    for (int32_t r = w.firstRow; r < w.endRow; ++r) {
        for (int32_t c = w.firstColumn; c < w.endColumn; ++c) {
            const BlockCell& cell = BlockMap.cells[r][c];
            if (cell.active == 0 || !BoxesOfCellsOverlap(balloon, cell)) continue;
            // Only motion into the cell is cleared, so she can still steer away: with the balloon
            // at x 200 and the cell at 240, vx 2.5 becomes 0 but -2.5 stays.
            if ((balloon.x < cell.x && balloon.vx > 0) || (balloon.x >= cell.x && balloon.vx < 0)) {
                balloon.vx = 0;
            }
        }
    }
}

// Behaviour 33; steer false leaves the balloon under her feet unsteered.
void RunBalloon(BlockCell& balloon, bool steer) {
    if (TouchesHeroineFeet(balloon)) {
        if (balloon.timer % 30 == 0) RequestSound(kBalloonSound);
        balloon.triggered = 1;
        Player.vx = 0;
        Player.ControlEnabled = 0;
        Player.x = balloon.x + 40;
        if (steer && ActionHold(ActionRight) > 0) {
            balloon.vx = 3;
            Player.facingRight = 1;
        } else if (steer && ActionHold(ActionLeft) > 0) {
            balloon.vx = -3;
            Player.facingRight = 0;
        }
    } else {
        Player.ControlEnabled = 1;
    }
    // The drag also acts in the frame that steers, so a held direction moves 2.5 a frame, not 3;
    // after release come 2, 1.5, 1, 0.5 and 0.
    if (balloon.vx > 0) {
        balloon.vx = balloon.vx > 0.5 ? balloon.vx - 0.5 : 0;
    } else if (balloon.vx < 0) {
        balloon.vx = balloon.vx < -0.5 ? balloon.vx + 0.5 : 0;
    }
    // Sinking starts one frame after first contact and goes on when she steps off, because
    // triggered stays set.
    if (balloon.timer > 0) balloon.vy = 1;
}

}  // namespace

// Call this before the map is loaded: the loader only adds to free slots, and clearing afterwards
// would remove what it placed.
void ClearCartsAndBalloons() {
    Carts.fill(BlockCell{});
    Balloons.fill(BlockCell{});
}

int32_t FindFreeCart() { return FindFreeSlot(Carts); }
int32_t FindFreeBalloon() { return FindFreeSlot(Balloons); }

// Needs homeX, homeY and width set first. The side edges start 20 above the floor edge; all four
// stay level or upright later, as MoveCell shifts them without turning.
void ResetCart(BlockCell& cart) {
    cart.timer = 0;
    cart.triggered = 0;
    cart.vx = cart.vy = 0;
    cart.speed = 0;
    cart.x = cart.homeX;
    cart.y = cart.homeY;
    const double l = cart.x - cart.width / 2, r = cart.x + cart.width / 2;
    const double y = cart.y;
    cart.left = l;
    cart.top = y + 20;
    cart.right = r;
    cart.bottom = y + 40;
    cart.edges[0] = MakeEdge(l, y + 20, r, y + 20);
    cart.edges[1] = MakeEdge(l, y, l, y + 40);
    cart.edges[2] = MakeEdge(r, y, r, y + 40);
    cart.edges[3] = MakeEdge(l, y + 40, r, y + 40);
    cart.angle = 0;
}

void UpdateCarts() {
    for (BlockCell& cart : Carts) {
        if (cart.active == 1) UpdateCart(cart);
    }
}

void BalloonBehaviour(BlockCell& balloon) { RunBalloon(balloon, true); }

void UpdateBalloons(bool steer) {
    for (BlockCell& balloon : Balloons) {
        if (balloon.active != 1) continue;
        const CellWindow w = WindowAround(balloon.x, balloon.y, 500, 500);
        RunBalloon(balloon, steer);
        // Must come after steering has set vx and before MoveCell applies it.
        StopBalloonAtCells(balloon, w);
        MoveCell(balloon, balloon.vx, balloon.vy);
        if (balloon.triggered) ++balloon.timer;
    }
}
