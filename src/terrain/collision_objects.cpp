/*
 * Puts the same edge classification to the ice blocks, carts and balloons, which lie outside the
 * grid. Each query pairs a table with a filter and a set of probe circles and hands them to
 * CollideWithObjects. Ice takes the caller's circles; carts and balloons read the heroine's probes
 * from Player, so those must match her current position before the call.
 */
#include <algorithm>
#include <span>

#include "terrain/carts_balloons.hpp"
#include "terrain/collision.hpp"
#include "terrain/edge_classes.hpp"
#include "terrain/ice_blocks.hpp"
#include "world/player_record.hpp"

using namespace edge_classes;

namespace {

// Lets unused slots through as well; a cleared slot has all-zero edges, which TouchesEdge does not
// report.
bool AnyObject(const BlockCell&) { return true; }

// The heroine's own circles: feet, then body; no head circles.
ProbeSet HeroineProbes(FloorLimit feetFloor, FloorLimit bodyFloor) {
    return ProbeSet{{Player.feetProbeLeft, Player.feetProbeRight}, nullptr, 0, Player.bodyProbe,
                    feetFloor, bodyFloor};
}

}  // namespace

int32_t CollideCirclesWithIce(const ProbeCircle* feet, const ProbeCircle* head,
                              const BlockEdge** outFloor, const BlockEdge** outWall,
                              const BlockEdge** outCeiling, ProbeCircle body) {
    const ProbeSet probes{{feet[0], feet[1]}, head, 2, body, kAnyFloor, kAnyFloor};
    // The clamp keeps the span inside the table whatever IceBlocksEnd holds; 0 or less gives an
    // empty span.
    const size_t end = static_cast<size_t>(std::clamp(IceBlocksEnd, 0, kIceBlockSlots));
    const std::span<const BlockCell> used(IceBlocks.data(), end);
    return CollideWithObjects(
        used, [](const BlockCell& b) { return b.iceMode == IceMode::Pushable; }, probes, outFloor,
        outWall, outCeiling);
}

int32_t CollideHeroineWithCarts(const BlockEdge** outFloor, const BlockEdge** outWall,
                                const BlockEdge** outCeiling) {
    const int32_t result = CollideWithObjects(Carts, AnyObject,
                                              HeroineProbes({kAngle45, false}, {kAngle60, true}),
                                              outFloor, outWall, nullptr);
    // The search was given no ceiling place, so the caller's pointer is cleared here rather than
    // left with an old edge.
    if (outCeiling) *outCeiling = nullptr;
    return result;
}

int32_t CollideHeroineWithBalloons(const BlockEdge** outFloor, const BlockEdge** outWall,
                                   const BlockEdge** outCeiling) {
    // MakeBalloon gives a balloon a single level edge, 10 below its top, so there is no side to
    // run into.
    const int32_t result = CollideWithObjects(Balloons, AnyObject, HeroineProbes(kAnyFloor, kAnyFloor),
                                              outFloor, outWall, nullptr);
    if (outCeiling) *outCeiling = nullptr;
    return result;
}
