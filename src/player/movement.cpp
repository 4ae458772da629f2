// The heroine's steering, jump, terrain contact and motion.

#include "audio/sound_request.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "platform/kit.hpp"
#include "player/player.hpp"
#include "terrain/block_map.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain/collision.hpp"
#include "terrain/ice_blocks.hpp"
#include "effects/effects.hpp"

namespace {

// Works on the shared Player record in three stages: steering and jumping choose a velocity,
// terrain contact corrects velocity, height and the ground flags, and MovePlayer finally adds the
// velocity to the position. Contact has to be resolved before UpdateJump in a frame, because the
// flags it leaves decide between a ground jump, an air jump and gravity. Of several surfaces
// touched at once, one floor, one wall and one ceiling at most are handled, with map blocks ahead
// of ice, carts and balloons.
constexpr double kRunSpeed = 3.5;
constexpr double kSlideLoss = 0.5;
// Y grows downward, so negative speeds rise and the fall cap is positive.
constexpr double kJumpSpeed = -12.5;
constexpr double kAirJumpPush = -3.5;
constexpr int32_t kMaxAirJumps = 10;
constexpr double kFallCap = 12.0;
constexpr double kMapEdgeLeft = 40.0;
constexpr int32_t kCartSpriteSink = 10;
constexpr int kSoundGroundJump = 1;
constexpr int kSoundAirJump = 7;

bool Held(PadAction action) { return ActionHeld(action); }
bool Pressed(PadAction action) { return ActionPressed(action); }

// Height of a segment's line at the heroine's x.
double LineY(const BlockEdge& edge) {
    // Point-slope form from the segment's first end: with x1 = 100, y1 = 500 and a tangent of 1, x
    // = 130 gives 530.
    return kit::Tan(edge.angle) * (Player.x - edge.x1) + edge.y1;
}

bool IsFlat(const BlockEdge& edge) { return edge.angle == 0.0; }

// On a slope the horizontal speed is turned along it; a flat floor keeps it.
void TurnAlongFloor(const BlockEdge& floor) {
    if (IsFlat(floor)) return;
    // The copy is needed because the next line overwrites vx. With cosine 0.8 and sine 0.6, a run
    // of 3.5 becomes vx 2.8 and vy 2.1. Holding a direction sets vx back to full speed each frame,
    // so the loss does not build up.
    const double vx = Player.vx;
    Player.vx = vx * kit::Cos(floor.angle);
    Player.vy = vx * kit::Sin(floor.angle);
}

void Land() {
    Player.airborne = 0;
    Player.vy = 0;
    Player.onGround = 1;
}

// In the air she lands only while falling; on the ground she turns along the floor.
void LandWhileFallingOrFollow(const BlockEdge& floor) {
    if (Player.airborne == 1) {
        // While she rises, a touched floor must not ground her, or it would cancel a jump whose
        // feet probes still reach the floor.
        if (Player.vy > 0) Land();
    } else {
        TurnAlongFloor(floor);
    }
}

void StandOnMapFloor(const BlockEdge& floor) {
    LandWhileFallingOrFollow(floor);
    const double lineY = LineY(floor);
    if (IsFlat(floor)) {
        // The test reaches 5 px beyond the resting height, so it also pulls her down onto the
        // floor. With the line at 500, y = 456 becomes 460 while 455 is left alone. A ground jump
        // moves her 12.5 px in its first frame, which clears this band.
        if (Player.y + 45 > lineY) Player.y = lineY - 40;
    } else if (Player.y > lineY - 40) {
        Player.y = lineY - 40;
    }
}

void StandOnIceFloor(const BlockEdge& floor) {
    const double lineY = LineY(floor);
    if (Player.airborne == 1) {
        // Ice also accepts a vy of exactly 0, unlike the other floors, so she can land at the top
        // of a rise or just after letting go of jump.
        if (Player.vy >= 0) {
            Player.y = IsFlat(floor) ? lineY - 40 : lineY - 33;
            Land();
        }
    } else {
        TurnAlongFloor(floor);
    }
    if (IsFlat(floor)) {
        if (Player.y + 40 > lineY) Player.y = lineY - 40;
    } else if (Player.y + 33 > lineY) {
        Player.y = lineY - 33;
    }
}

void StandOnCartFloor(const BlockEdge& floor) {
    if (Player.airborne == 1) {
        // Height is set only at the landing. After that the cart's own speed, added in MovePlayer,
        // keeps her on it.
        if (Player.vy > 0) {
            const double lineY = LineY(floor);
            Player.y = IsFlat(floor) ? lineY - 40 : lineY - 33;
            Land();
        }
    } else {
        TurnAlongFloor(floor);
    }
    // Set again on every frame of contact, since ResolveTerrainContact clears it first. It shifts
    // only the drawn sprite, not Player.y.
    Player.spriteSink = kCartSpriteSink;
}

void StandOnBalloonFloor(const BlockEdge& floor) {
    LandWhileFallingOrFollow(floor);
    const double lineY = LineY(floor);
    if (IsFlat(floor)) {
        if (Player.y + 50 > lineY) Player.y = lineY - 33;
    } else if (Player.y > lineY - 40) {
        Player.y = lineY - 37;
    }
}

// A wall pushes her back out: block walls bounce her at 1 px per frame,
// ice and cart walls stop her dead.
void StopAtWall(const BlockEdge& wall, double push, double bounce) {
    // The side of the wall she is on picks the direction. The push is applied either way, but vx
    // changes only if she moves toward the wall: at a map wall, 3.5 becomes -1 and x drops by 4. A
    // bounce of 0 may give -0.0, which still compares equal to 0.
    if (PointAboveEdge(wall, Player.x, Player.y)) {
        if (Player.vx < 0) Player.vx = bounce;
        Player.x += push;
    } else {
        if (Player.vx > 0) Player.vx = -bounce;
        Player.x -= push;
    }
}

}  // namespace

void SteerPlayer() {
    if (Player.ControlEnabled != 1) return;
    const bool right = Held(ActionRight);
    const bool left = Held(ActionLeft);
    // Right wins when both directions are held.
    if (right) {
        Player.facingRight = 1;
        Player.vx = kRunSpeed;
    } else if (left) {
        Player.facingRight = 0;
        Player.vx = -kRunSpeed;
    }
    // The slide is chosen by facing, not by the sign of vx. From 3.5 she stops in 7 frames. A
    // speed against her facing, such as the -1 of a wall bounce, goes straight to 0 because it is
    // already on the far side of the clamp.
    if (Player.vx != 0 && Player.facingRight == 1 && !right) {
        Player.vx -= kSlideLoss;
        if (Player.vx <= 0) Player.vx = 0;
    }
    if (Player.vx != 0 && Player.facingRight == 0 && !left) {
        Player.vx += kSlideLoss;
        if (Player.vx >= 0) Player.vx = 0;
    }
}

void UpdateJump() {
    const bool pressed = Pressed(ActionJump);
    // On the ground this branch returns before gravity, so vy does not build up while she stands.
    // The takeoff frame also skips the release test below and rises at the full 12.5.
    if (Player.onGround == 1 && Player.airborne == 0) {
        if (pressed) {
            Player.vy = kJumpSpeed;
            Player.onGround = 0;
            Player.airborne = 1;
            // The air jump count restarts at takeoff; Land does not touch it.
            Player.airJumps = 0;
            Player.ControlEnabled = 1;
            RequestSound(kSoundGroundJump);
        }
        return;
    }
    if (pressed && Player.airJumps < kMaxAirJumps) {
        // Added to the current speed rather than replacing it: a fall of 6 becomes 2.5 before
        // gravity, so a fast fall is only slowed.
        Player.vy += kAirJumpPush;
        Player.airJumps += 1;
        RequestSound(kSoundAirJump);
        SpawnAirJumpPuff();
    }
    Player.vy += Player.gravity;
    if (Player.vy >= kFallCap) {
        Player.vy = kFallCap;
    } else if (Player.vy < 0 && !Held(ActionJump)) {
        Player.vy = 0;  // letting go of jump ends the rise
    }
}

void ResolveTerrainContact() {
    Player.spriteSink = 0;
    // The probes stand where the last shape update put them, so contact is judged before this
    // frame's move.
    const ProbeCircle feet[2] = {Player.feetProbeLeft, Player.feetProbeRight};
    const ProbeCircle head[2] = {Player.headProbeLeft, Player.headProbeRight};
    const BlockEdge* mapFloor = nullptr;
    const BlockEdge* mapWall = nullptr;
    const BlockEdge* mapCeiling = nullptr;
    const BlockEdge* iceFloor = nullptr;
    const BlockEdge* iceWall = nullptr;
    const BlockEdge* iceCeiling = nullptr;
    const BlockEdge* cartFloor = nullptr;
    const BlockEdge* cartWall = nullptr;
    const BlockEdge* balloonFloor = nullptr;
    const int32_t touchMap = CollideCirclesWithMap(feet, head, 2, &mapFloor, &mapWall, &mapCeiling,
                                                   kPlayerWindow, kPlayerWindow, Player.bodyProbe,
                                                   Player.x, Player.y);
    const int32_t touchIce =
        CollideCirclesWithIce(feet, head, &iceFloor, &iceWall, &iceCeiling, Player.bodyProbe);
    const int32_t touchCarts = CollideHeroineWithCarts(&cartFloor, &cartWall, nullptr);
    const int32_t touchBalloons = CollideHeroineWithBalloons(&balloonFloor, nullptr, nullptr);

    if (!touchMap && !touchIce && !touchCarts && !touchBalloons) {
        // Losing all contact is what starts a fall when she walks off an edge; UpdateJump then
        // applies gravity in the same frame.
        Player.onGround = 0;
        Player.airborne = 1;
    } else {
        // Ceilings come before floors, so a floor touched in the same frame has the last word on
        // height. The zeroed vy also keeps a map, cart or balloon floor from landing her then.
        if (mapCeiling) {
            Player.vy = 0;
            Player.y = LineY(*mapCeiling) + 40;
        } else if (iceCeiling) {
            Player.vy = 0;
            // The sine term moves her further on a slope: a sine of 0 gives 40 px below the line,
            // 0.5 gives 65.
            Player.y = LineY(*iceCeiling) + 40 + 50 * kit::Sin(iceCeiling->angle);
        }

        if (mapFloor) {
            StandOnMapFloor(*mapFloor);
        } else if (iceFloor) {
            StandOnIceFloor(*iceFloor);
        } else if (cartFloor) {
            StandOnCartFloor(*cartFloor);
        } else if (balloonFloor) {
            StandOnBalloonFloor(*balloonFloor);
        } else {
            Player.onGround = 0;
        }

        // Walls must follow floors, because turning along a sloped floor rewrites vx and would
        // undo the stop.
        if (mapWall) {
            StopAtWall(*mapWall, 4, 1);
        } else if (iceWall) {
            StopAtWall(*iceWall, 3, 0);
        } else if (cartWall) {
            StopAtWall(*cartWall, 3, 0);
        }
    }

    if (Player.x < kMapEdgeLeft || Player.x > MapWidthPx) {
        // Takes back one step of vx and clears it so that MovePlayer does not repeat it: at x = 38
        // with vx -3.5 she returns to 41.5.
        Player.x -= Player.vx;
        Player.vx = 0;
    }
}

BlockCell FindSupport() {
    const CellWindow w = WindowAround(Player.x, Player.y, kPlayerWindow, kPlayerWindow);
    const PlayerBox& feet = Player.feetBox;
    auto under = [&](const BlockCell& c) {
        return BoxesOverlap(c.left, c.top, c.right, c.bottom, feet.left, feet.top, feet.right,
                            feet.bottom);
    };
    for (int32_t r = w.firstRow; r < w.endRow; ++r) {
        for (int32_t c = w.firstColumn; c < w.endColumn; ++c) {
            const BlockCell& cell = BlockMap.cells[r][c];
            // Only triggered map cells count as support. The first match wins, in the order cells,
            // ice blocks, carts.
            if (cell.active && cell.triggered && under(cell)) return cell;
        }
    }
    for (const BlockCell& block : IceBlocks) {
        if (block.active && under(block)) return block;
    }
    for (const BlockCell& cart : Carts) {
        if (cart.active && under(cart)) return cart;
    }
    return BlockCell{};
}

double SupportVx() { return FindSupport().vx; }

void MovePlayer() {
    const BlockCell support = FindSupport();
    double carryX = support.vx;
    double carryY = support.vy;
    // A support pressed against another block does not carry her.
    const CellWindow w = WindowAround(Player.x, Player.y, kPlayerWindow, kPlayerWindow);
    for (int32_t r = w.firstRow; r < w.endRow; ++r) {
        for (int32_t c = w.firstColumn; c < w.endColumn; ++c) {
            const BlockCell& cell = BlockMap.cells[r][c];
            // The support is recognised by column and row, so that it does not count as blocking
            // itself.
            if (!cell.active || (cell.column == support.column && cell.row == support.row)) continue;
            if (BoxesOverlap(support.left, support.top, support.right, support.bottom, cell.left,
                             cell.top, cell.right, cell.bottom)) {
                carryX = 0;
                carryY = 0;
            }
        }
    }
    // The carry is added to the position only and never stored in vx, so sliding and pose choice
    // see just her own speed.
    Player.x += Player.vx + carryX;
    Player.y += Player.vy + carryY;
}
