/*
 * Answers which terrain edges a probe circle touches. A query turns a point and half sizes into a
 * window of grid cells, clipped to the map's extent, and tests the edges of the solid cells in it,
 * column by column from the left. That order matters, because the first match decides the result.
 */
#include "terrain/collision.hpp"

#include <algorithm>
#include <cmath>

#include "core/game_state.hpp"
#include "platform/kit.hpp"
#include "terrain/edge_classes.hpp"

using namespace edge_classes;

// Projects the centre onto the segment and compares the squared distance to that foot point with
// the squared radius. For the edge (0, 10)-(80, 10), a circle at (40, 0) with radius 15 has its
// foot at (40, 10): 100 < 225, a touch. An exact tangent is none.
int32_t TouchesEdge(const ProbeCircle& circle, const BlockEdge& edge) {
    const double sx = edge.x2 - edge.x1, sy = edge.y2 - edge.y1;
    const double dx = circle.x - edge.x1, dy = circle.y - edge.y1;
    const float dot = static_cast<float>(sx * dx + sy * dy);
    // Missing edges are all zero and leave here with dot 0, before the division by len.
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

// World y grows downward. For the edge (0, 10)-(80, 10), py 0 gives 800 and so 1, py 20 gives -800
// and so 0; an edge running right to left would swap the answers.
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
    // Written as a negation so that NaN, which fails every comparison, is caught too; converting
    // it to an integer would be undefined.
    if (!(v > -1e9)) return -1000000000;
    if (v > 1e9) return 1000000000;
    return static_cast<int32_t>(v);
}

}  // namespace

// The cell holding the far limit is left out: x from 500 to 1500 gives columns 6 to 17, though
// 1500 lies in column 18. Off the map the end may not exceed the start, and loops over the window
// then do nothing.
CellWindow WindowSpan(double xFrom, double xTo, double yFrom, double yTo) {
    const int32_t columnCount = std::clamp<int32_t>(MapColumns, 0, kMapColumnsMax);
    const int32_t rowCount = std::clamp<int32_t>(MapLastRow + 1, 0, kMapRows);
    CellWindow w;
    w.firstColumn = std::max(0, TruncCoordinate(xFrom) / kCellSize);
    w.endColumn = std::min(columnCount, TruncCoordinate(xTo) / kCellSize);
    w.firstRow = std::max(0, TruncCoordinate(yFrom) / kCellSize);
    w.endRow = std::min(rowCount, TruncCoordinate(yTo) / kCellSize);
    return w;
}

CellWindow WindowAround(double x, double y, double halfWidth, double halfHeight) {
    return WindowSpan(x - halfWidth, x + halfWidth, y - halfHeight, y + halfHeight);
}

int32_t ProbeMapSolid(double x, double y, ProbeCircle circle) {
    const CellWindow w = WindowAround(x, y, 500, 400);
    for (int32_t c = w.firstColumn; c < w.endColumn; ++c) {
        for (int32_t r = w.firstRow; r < w.endRow; ++r) {
            const BlockCell& cell = BlockMap.cells[r][c];
            if (cell.solid == 0) continue;
            for (const BlockEdge& e : cell.edges) {
                // Edge order within a cell counts: a circle touching both the top and the side of
                // a square block gets 2, as the top edge is stored first.
                if (TouchesEdge(circle, e)) return IsWallEdge(e) ? 1 : 2;
            }
        }
    }
    return 0;
}

int32_t CollideCirclesWithMap(const ProbeCircle* feet, const ProbeCircle* head, int32_t headCount,
                              const BlockEdge** outFloor, const BlockEdge** outWall,
                              const BlockEdge** outCeiling, int32_t halfWidth, int32_t halfHeight,
                              ProbeCircle body, double centreX, double centreY) {
    const ProbeSet probes{{feet[0], feet[1]}, head, headCount, body, kAnyFloor, kAnyFloor};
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
