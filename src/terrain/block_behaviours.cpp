#include "terrain/block_behaviours.hpp"

#include "audio/sound_request.hpp"
#include "core/game_state.hpp"
#include "platform/kit.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain/ice_blocks.hpp"
#include "world/player_record.hpp"

bool TouchedByHeroine(const BlockCell& cell) {
    const PlayerBox& f = Player.feetBox;
    return BoxesOverlap(cell.left, cell.top, cell.right, cell.bottom, f.left, f.top, f.right, f.bottom);
}

namespace {

constexpr int kLaunchSound = 21;

void StandStill(BlockCell& cell) { cell.vy = 0; }
void DoNothing(BlockCell&) {}

// ---------------------------------------------------------------- shuttle movers
// Rest, travel along the first vector, rest, travel back along the second
// (the opposite). Period 500: 150 frames each way; period 700: 250 out, 100 back.
enum class ShuttleAxis { X, Y, Both };

struct Shuttle {
    int period;
    ShuttleAxis axis;
    double dx, dy;  // the first vector; single-axis movers use their own axis only
};

template <Shuttle S>
void ShuttleMover(BlockCell& cell) {
    const int t = cell.timer % S.period;
    const bool longRun = S.period == 700;
    double sign = 0;  // 0 rest, +1 first vector, -1 second vector
    if (t >= 100 && t < (longRun ? 350 : 250)) {
        sign = 1;
    } else if (t >= (longRun ? 600 : 350)) {
        sign = -1;
    }
    switch (S.axis) {
    case ShuttleAxis::X:
        cell.vx = sign * S.dx;
        if (sign != 0) cell.vy = 0;
        break;
    case ShuttleAxis::Y:
        cell.vy = sign * S.dy;
        if (sign != 0) cell.vx = 0;
        break;
    case ShuttleAxis::Both:
        cell.vx = sign * S.dx;
        cell.vy = sign * S.dy;
        break;
    }
}

// ---------------------------------------------------------------- circle movers
// A full turn of radius 5 / 0.01570796315 every 400 frames; s mirrors it.
constexpr double kCircleStep = 0.01570796315;

// Where on the circle each mover starts: a quarter turn apart.
constexpr double kCirclePhases[] = {0.0, 1.570796315, 3.14159263, 4.712388945};

template <int Quarter, int S>
void CircleMover(BlockCell& cell) {
    const double theta = (cell.timer % 400) * kCircleStep + kCirclePhases[Quarter];
    cell.vx = S * 5 * kit::Cos(theta);
    cell.vy = 5 * kit::Sin(theta);
}

// ---------------------------------------------------------------- launchers
// Sink for 29 frames once touched, throw upward at frame 30, fall, and go home
// at frame 600 as a full square block.
struct Launch {
    double sinkX, sinkY;
    double launchX, launchY;
    bool capFall;      // the straight-up launchers fall at most 10 per frame
    bool holdsHeroine; // '!' centres her on it and takes her steering
};

void ResetLauncher(BlockCell& cell) {
    cell.timer = 0;
    cell.vx = cell.vy = 0;
    cell.triggered = 0;
    const double x = cell.column * kCellSize, y = cell.row * kCellSize;
    cell.x = x;
    cell.y = y;
    cell.edges[0] = MakeEdge(x, y + 10, x + 80, y + 10);
    cell.edges[1] = MakeEdge(x, y + 80, x + 80, y + 80);
    cell.edges[2] = MakeEdge(x, y + 10, x, y + 80);
    cell.edges[3] = MakeEdge(x + 80, y + 10, x + 80, y + 80);
    cell.width = cell.height = 80;
    cell.left = x;
    cell.top = y;
    cell.right = x + 80;
    cell.bottom = y + 80;
}

template <Launch L>
void Launcher(BlockCell& cell) {
    if (TouchedByHeroine(cell)) {
        cell.triggered = 1;
        if (L.holdsHeroine) {
            Player.ControlEnabled = 0;
            Player.vx = 0;
            Player.x = cell.x + 40;
        }
    }
    const int32_t t = cell.timer;
    if (t == 0) {
        cell.vx = cell.vy = 0;
    } else if (t < 30) {
        cell.vx = L.sinkX;
        cell.vy = L.sinkY;
    } else if (t < 600) {
        if (t == 30) {
            cell.vx = L.launchX;
            cell.vy = L.launchY;
            RequestSound(kLaunchSound);
        }
        cell.vy += 0.2;
        if (L.capFall && cell.vy > 10) cell.vy = 10;
    } else {
        ResetLauncher(cell);
    }
}

// ---------------------------------------------------------------- crumbling platform
// Still for 90 frames after a touch, shakes for 90, then falls for good.
void CrumblingPlatform(BlockCell& cell) {
    if (TouchedByHeroine(cell)) cell.triggered = 1;
    const int32_t t = cell.timer;
    if (t < 90) {
        cell.vx = cell.vy = 0;
    } else if (t < 180) {
        cell.vx = (t % 4 == 0 || t % 4 == 1) ? 1 : -1;
    } else {
        cell.vx = 0;
        cell.vy += 0.2;
    }
    if (cell.vy > 10) cell.vy = 10;
}

using X = ShuttleAxis;
constexpr Launch kLaunchUp{0, 0.2, 0, -20, true, false};
constexpr Launch kLaunchUpRight{-0.2, 0.2, 15, -15, false, false};
constexpr Launch kLaunchUpLeft{0.2, 0.2, -15, -15, false, false};
constexpr Launch kLaunchUpHolding{0, 0.2, 0, -20, true, true};

}  // namespace

const std::array<BlockBehaviour, kBlockBehaviourCount> BlockBehaviours = {
    StandStill,                                  // 0 static cells
    DoNothing,                                   // 1 unused
    DoNothing,                                   // 2 unused
    LargeIceBehaviour,                           // 3
    SmallIceBehaviour,                           // 4
    ShuttleMover<Shuttle{500, X::X, 3, 0}>,      // 5 'r'
    ShuttleMover<Shuttle{500, X::X, -3, 0}>,     // 6 'l'
    ShuttleMover<Shuttle{700, X::X, 3, 0}>,      // 7 'R'
    ShuttleMover<Shuttle{700, X::X, -3, 0}>,     // 8 'L'
    ShuttleMover<Shuttle{500, X::Y, 0, -3}>,     // 9 'u'
    ShuttleMover<Shuttle{500, X::Y, 0, 3}>,      // 10 'd'
    ShuttleMover<Shuttle{700, X::Y, 0, -3}>,     // 11 'U'
    ShuttleMover<Shuttle{700, X::Y, 0, 3}>,      // 12 'D'
    ShuttleMover<Shuttle{500, X::Both, 3, -3}>,  // 13 'q'
    ShuttleMover<Shuttle{500, X::Both, -3, 3}>,  // 14 'i'
    ShuttleMover<Shuttle{700, X::Both, 3, -3}>,  // 15 'Q'
    ShuttleMover<Shuttle{700, X::Both, -3, 3}>,  // 16 'I'
    ShuttleMover<Shuttle{500, X::Both, -3, -3}>, // 17 'n'
    ShuttleMover<Shuttle{500, X::Both, 3, 3}>,   // 18 's'
    ShuttleMover<Shuttle{700, X::Both, -3, -3}>, // 19 'N'
    ShuttleMover<Shuttle{700, X::Both, 3, 3}>,   // 20 'S'
    CircleMover<0, 1>,                           // 21 'y'
    CircleMover<1, 1>,                           // 22 'h'
    CircleMover<2, 1>,                           // 23 'b'
    CircleMover<3, 1>,                           // 24 'g', 'Y'
    DoNothing,                                   // 25 unused
    CircleMover<3, -1>,                          // 26 'H'
    CircleMover<2, -1>,                          // 27 'B'
    CircleMover<1, -1>,                          // 28 'G'
    Launcher<kLaunchUp>,                         // 29 'A'
    Launcher<kLaunchUpRight>,                    // 30 '9'
    Launcher<kLaunchUpLeft>,                     // 31 '7'
    CrumblingPlatform,                           // 32 'v'
    BalloonBehaviour,                            // 33 balloons
    DoNothing,                                   // 34 'M': the damaging-block marker
    DoNothing,                                   // 35 unused
    Launcher<kLaunchUpHolding>,                  // 36 '!'
};

BlockMotion MotionOf(int32_t behaviour) {
    if (behaviour >= 9 && behaviour <= 12) return BlockMotion::Lifts;  // 'u' 'd' 'U' 'D': straight up and down
    if (behaviour >= 5 && behaviour <= 28) return BlockMotion::Moves;  // the other shuttles and the circles
    if (behaviour == 32) return BlockMotion::Crumbles;                 // 'v'
    if (behaviour == 31) return BlockMotion::LaunchesUpLeft;           // '7'
    return BlockMotion::Stays;
}

void UpdateBlocks() {
    const int32_t rows = MapLastRow < kMapRows ? MapLastRow : kMapRows;
    const int32_t columns = MapColumns < kMapColumnsMax ? MapColumns : kMapColumnsMax;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            BlockCell& cell = BlockMap.cells[r][c];
            if (cell.active == 0) continue;
            if (static_cast<uint32_t>(cell.behaviour) < kBlockBehaviourCount) {
                BlockBehaviours[cell.behaviour](cell);
            }
            if (cell.vx != 0 || cell.vy != 0) MoveCell(cell, cell.vx, cell.vy);
            if (cell.triggered) ++cell.timer;
        }
    }
}
