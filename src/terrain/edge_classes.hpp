// Sorting touched edges into floors, walls and ceilings for the Collide
// queries of the terrain (used inside src/terrain only).
#pragma once

#include <cmath>
#include <cstdint>

#include "terrain/collision.hpp"

namespace edge_classes {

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
    ProbeCircle feet[2];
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

inline void Keep(const BlockEdge*& place, const BlockEdge& edge, EdgeFinds& finds) {
    if (place == nullptr) place = &edge;
    finds.result = 1;
}

inline void ClassifyFloor(const BlockEdge& e, const ProbeCircle& c, FloorLimit limit, EdgeFinds& finds) {
    if (!TouchesEdge(c, e)) return;
    if (IsWallEdge(e)) {
        Keep(finds.wall, e, finds);
    } else if (limit.Allows(e.angle) && PointAboveEdge(e, c.x, c.y)) {
        Keep(finds.floor, e, finds);
    }
}

inline void ClassifyCeiling(const BlockEdge& e, const ProbeCircle& c, EdgeFinds& finds) {
    if (!TouchesEdge(c, e)) return;
    if (IsWallEdge(e)) {
        Keep(finds.wall, e, finds);
    } else if (std::fabs(e.angle) <= kAngle45 && !PointAboveEdge(e, c.x, c.y)) {
        Keep(finds.ceiling, e, finds);
    }
}

inline void ClassifyCell(const BlockCell& cell, const ProbeSet& probes, EdgeFinds& finds) {
    for (const BlockEdge& e : cell.edges) {
        ClassifyFloor(e, probes.feet[0], probes.feetFloor, finds);
        ClassifyFloor(e, probes.feet[1], probes.feetFloor, finds);
        for (int32_t i = 0; i < probes.headCount; ++i) ClassifyCeiling(e, probes.head[i], finds);
        ClassifyFloor(e, probes.body, probes.bodyFloor, finds);
    }
}

inline int32_t Report(const EdgeFinds& finds, const BlockEdge** outFloor, const BlockEdge** outWall,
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

}  // namespace edge_classes
