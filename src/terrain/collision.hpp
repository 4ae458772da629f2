// Terrain collision: probe circles against the collision edges of the grid
// cells and of the ice blocks, carts and balloons.
#pragma once

#include <cstdint>

#include "terrain/block_map.hpp"
#include "world/shapes.hpp"  // ProbeCircle

constexpr double kHalfPi = 1.570796315;
constexpr double kWallTolerance = 0.34906584777777777;  // 20 degrees from vertical
constexpr double kAngle45 = 0.7853981575;
constexpr double kAngle60 = 1.0471975433333334;

// 1 when the circle touches the segment strictly between its end points.
int32_t TouchesEdge(const ProbeCircle& circle, const BlockEdge& edge);
// 1 when (px, py) lies on or above a left-to-right edge.
int32_t PointAboveEdge(const BlockEdge& edge, double px, double py);
// A value from -range to +range in 10001 steps.
double RandomSpread(double range);
// 1 when the edge is within 20 degrees of vertical.
bool IsWallEdge(const BlockEdge& edge);

// 0 nothing touched; 1 the first touched edge is a wall; 2 any other edge.
// Looks at the solid cells within 500 x 400 pixels of (x, y).
int32_t ProbeMapSolid(double x, double y, ProbeCircle circle);

// The Collide queries return 1 when any edge was classified; each non-null
// out place receives the first floor, wall and ceiling edge found, or null.
// Circles are tested in the order feet (2), head (headCount), body.
int32_t CollideCirclesWithMap(const ProbeCircle* feet, const ProbeCircle* head, int32_t headCount,
                              const BlockEdge** outFloor, const BlockEdge** outWall,
                              const BlockEdge** outCeiling, int32_t halfWidth, int32_t halfHeight,
                              ProbeCircle body, double centreX, double centreY);
// Over the large (pushable) ice blocks; head holds 2 circles.
int32_t CollideCirclesWithIce(const ProbeCircle* feet, const ProbeCircle* head,
                              const BlockEdge** outFloor, const BlockEdge** outWall,
                              const BlockEdge** outCeiling, ProbeCircle body);
// Over the carts and the balloons with the heroine's own probes; no ceilings.
int32_t CollideHeroineWithCarts(const BlockEdge** outFloor, const BlockEdge** outWall,
                                const BlockEdge** outCeiling);
int32_t CollideHeroineWithBalloons(const BlockEdge** outFloor, const BlockEdge** outWall,
                                   const BlockEdge** outCeiling);

// The cells of the grid within a window around a point: columns from
// max(0, trunc(x - halfW) / 80) to min(MapColumns, trunc(x + halfW) / 80) and
// rows likewise up to MapLastRow + 1, upper bounds excluded, never outside
// the table.
struct CellWindow {
    int32_t firstColumn, endColumn;
    int32_t firstRow, endRow;
};
CellWindow WindowAround(double x, double y, double halfWidth, double halfHeight);
// The same from x = xFrom to xTo and y = yFrom to yTo.
CellWindow WindowSpan(double xFrom, double xTo, double yFrom, double yTo);
