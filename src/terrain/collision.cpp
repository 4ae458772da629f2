#include "terrain/collision.hpp"

#include <algorithm>
#include <cmath>

#include "core/game_state.hpp"
#include "platform/kit.hpp"

int32_t TouchesEdge(const ProbeCircle& circle, const BlockEdge& edge) {
    const double sx = edge.x2 - edge.x1, sy = edge.y2 - edge.y1;
    const double dx = circle.x - edge.x1, dy = circle.y - edge.y1;
    const float dot = static_cast<float>(sx * dx + sy * dy);
    if (dot <= 0) return 0;
    const float len2 = static_cast<float>(sx * sx + sy * sy);
    if (len2 <= dot) return 0;
    const double len = std::sqrt(sx * sx + sy * sy);
    const double ux = sx / len, uy = sy / len;
    const float t = static_cast<float>(ux * dx + uy * dy);
    const double nx = edge.x1 + t * ux - circle.x, ny = edge.y1 + t * uy - circle.y;
    const float dist2 = static_cast<float>(nx * nx + ny * ny);
    return circle.radius * circle.radius > dist2 ? 1 : 0;
}

int32_t PointAboveEdge(const BlockEdge& edge, double px, double py) {
    return (edge.y2 - edge.y1) * (px - edge.x1) - (py - edge.y1) * (edge.x2 - edge.x1) >= 0 ? 1 : 0;
}

double RandomSpread(double range) {
    return kit::RandomInt(10000) * (range * 2.0) / 10000 - range;
}

bool IsWallEdge(const BlockEdge& edge) {
    return std::fabs(kHalfPi - std::fabs(edge.angle)) < kWallTolerance;
}

namespace {

// Integer conversion toward zero, kept inside int range for wild positions.
int32_t TruncCoordinate(double v) {
    if (!(v > -1e9)) return -1000000000;
    if (v > 1e9) return 1000000000;
    return static_cast<int32_t>(v);
}

}  // namespace

CellWindow WindowAround(double x, double y, double halfWidth, double halfHeight) {
    const int32_t lastColumn = std::min<int32_t>(MapColumns, kMapColumnsMax);
    const int32_t rowCount = std::min<int32_t>(MapLastRow + 1, kMapRows);
    CellWindow w;
    w.firstColumn = std::max(0, TruncCoordinate(x - halfWidth) / kCellSize);
    w.endColumn = std::min(lastColumn, TruncCoordinate(x + halfWidth) / kCellSize);
    w.firstRow = std::max(0, TruncCoordinate(y - halfHeight) / kCellSize);
    w.endRow = std::min(rowCount, TruncCoordinate(y + halfHeight) / kCellSize);
    return w;
}

int32_t ProbeMapSolid(double x, double y, ProbeCircle circle) {
    const CellWindow w = WindowAround(x, y, 500, 400);
    for (int32_t c = w.firstColumn; c < w.endColumn; ++c) {
        for (int32_t r = w.firstRow; r < w.endRow; ++r) {
            const BlockCell& cell = BlockMap.cells[r][c];
            if (cell.solid == 0) continue;
            for (const BlockEdge& e : cell.edges) {
                if (TouchesEdge(circle, e)) return IsWallEdge(e) ? 1 : 2;
            }
        }
    }
    return 0;
}

namespace {

// The steepest edge a feet or body circle may take as a floor.
struct FloorLimit {
    double angle;
    bool inclusive;
    bool Allows(double a) const {
        const double abs = std::fabs(a);
        return inclusive ? abs <= angle : abs < angle;
    }
};
constexpr FloorLimit kAnyFloor{HUGE_VAL, true};

// The circles of one query, tested in the order feet, head, body.
struct ProbeSet {
    const ProbeCircle* feet;  // 2
    const ProbeCircle* head;
    int32_t headCount;
    ProbeCircle body;
    FloorLimit feetFloor;
    FloorLimit bodyFloor;
};

// The first edge of each class found so far.
struct EdgeFinds {
    const BlockEdge* floor = nullptr;
    const BlockEdge* wall = nullptr;
    const BlockEdge* ceiling = nullptr;
    int32_t result = 0;
    bool Complete() const { return floor && wall && ceiling; }
};

void Keep(const BlockEdge*& place, const BlockEdge& edge, EdgeFinds& finds) {
    if (place == nullptr) place = &edge;
    finds.result = 1;
}

void ClassifyFloor(const BlockEdge& e, const ProbeCircle& c, FloorLimit limit, EdgeFinds& finds) {
    if (!TouchesEdge(c, e)) return;
    if (IsWallEdge(e)) {
        Keep(finds.wall, e, finds);
    } else if (limit.Allows(e.angle) && PointAboveEdge(e, c.x, c.y)) {
        Keep(finds.floor, e, finds);
    }
}

void ClassifyCeiling(const BlockEdge& e, const ProbeCircle& c, EdgeFinds& finds) {
    if (!TouchesEdge(c, e)) return;
    if (IsWallEdge(e)) {
        Keep(finds.wall, e, finds);
    } else if (std::fabs(e.angle) <= kAngle45 && !PointAboveEdge(e, c.x, c.y)) {
        Keep(finds.ceiling, e, finds);
    }
}

void ClassifyCell(const BlockCell& cell, const ProbeSet& probes, EdgeFinds& finds) {
    for (const BlockEdge& e : cell.edges) {
        ClassifyFloor(e, probes.feet[0], probes.feetFloor, finds);
        ClassifyFloor(e, probes.feet[1], probes.feetFloor, finds);
        for (int32_t i = 0; i < probes.headCount; ++i) ClassifyCeiling(e, probes.head[i], finds);
        ClassifyFloor(e, probes.body, probes.bodyFloor, finds);
    }
}

int32_t Report(const EdgeFinds& finds, const BlockEdge** outFloor, const BlockEdge** outWall,
               const BlockEdge** outCeiling) {
    if (outFloor) *outFloor = finds.floor;
    if (outWall) *outWall = finds.wall;
    if (outCeiling) *outCeiling = finds.ceiling;
    return finds.result;
}

// Classifies the probes against every active object of a table, in slot order.
template <typename Table, typename Filter>
int32_t CollideWithObjects(const Table& table, Filter takes, const ProbeSet& probes,
                           const BlockEdge** outFloor, const BlockEdge** outWall,
                           const BlockEdge** outCeiling) {
    EdgeFinds finds;
    for (const BlockCell& cell : table) {
        if (cell.active == 0 || !takes(cell)) continue;
        ClassifyCell(cell, probes, finds);
        if (finds.Complete()) break;
    }
    return Report(finds, outFloor, outWall, outCeiling);
}

}  // namespace

int32_t CollideCirclesWithMap(const ProbeCircle* feet, const ProbeCircle* head, int32_t headCount,
                              const BlockEdge** outFloor, const BlockEdge** outWall,
                              const BlockEdge** outCeiling, int32_t halfWidth, int32_t halfHeight,
                              ProbeCircle body, double centreX, double centreY) {
    const ProbeSet probes{feet, head, headCount, body, kAnyFloor, kAnyFloor};
    const CellWindow w = WindowAround(centreX, centreY, halfWidth, halfHeight);
    EdgeFinds finds;
    for (int32_t c = w.firstColumn; c < w.endColumn; ++c) {
        for (int32_t r = w.firstRow; r < w.endRow; ++r) {
            const BlockCell& cell = BlockMap.cells[r][c];
            if (cell.active == 0 || cell.solid == 0) continue;
            ClassifyCell(cell, probes, finds);
            if (finds.Complete()) return Report(finds, outFloor, outWall, outCeiling);
        }
    }
    return Report(finds, outFloor, outWall, outCeiling);
}
