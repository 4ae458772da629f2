// The freeze spray: a stream of freezing particles while attack is held, and
// the freeze chain that every freeze feeds.
#include "player/spray.hpp"

#include <algorithm>

#include "audio/sound_request.hpp"
#include "core/input.hpp"
#include "core/run_stats.hpp"
#include "core/state_hash.hpp"
#include "effects/effects.hpp"
#include "player/player.hpp"
#include "terrain/ice_blocks.hpp"

// Runs the spray as a small timed state: an attack press starts it, each frame emits a particle
// and counts up, and release, a kickable block at her side or 300 frames end it. CheckSprayAllowed
// must run before the start and update steps, which both read its result.
constexpr int32_t kLongestSpray = 300;

namespace {

bool TouchesBox(const BlockCell& block, const PlayerBox& box) {
    return BoxesOverlap(block.left, block.top, block.right, block.bottom,
                        box.left, box.top, box.right, box.bottom);
}

void StopSpray() {
    sprayActive = 0;
    // Clears the request as well as stopping the handle, so a loop asked for in this same frame
    // does not stay pending.
    SoundRequest[kSpraySoundSlot].SoundRequested = 0;
    SoundRequest[kSpraySoundSlot].SoundPlayMode = kit::PlayLoop;
    kit::StopSound(SoundEffectHandles[kSpraySoundSlot]);
}

}  // namespace

void EndSpray() {
    if (sprayActive == 1) StopSpray();
}

void CheckSprayAllowed() {
    Player.sprayAllowed = 1;
    // The bound keeps the scan inside the array even if IceBlocksEnd exceeds the slot count.
    const int32_t end = std::min<int32_t>(IceBlocksEnd, kIceBlockSlots);
    for (int32_t i = 0; i < end; ++i) {
        const BlockCell& block = IceBlocks[i];
        if (!block.active || block.iceMode != IceMode::Kickable) continue;
        if (TouchesBox(block, Player.rightBox) || TouchesBox(block, Player.leftBox)) {
            Player.sprayAllowed = 0;
        }
    }
}

void StartSpray() {
    // The hold count must be exactly 1, so keeping attack down after a time-out does not start a
    // new spray.
    if (Player.sprayAllowed != 1 || sprayActive != 0 || ActionHold(ActionAttack) != 1) return;
    sprayActive = 1;
    sprayTimer = 0;
    sprayDuration = kLongestSpray;
    RequestSound(kSpraySoundSlot, kit::PlayLoop);
}

void UpdateSpray() {
    if (sprayActive != 1) return;
    // Emitted before the stop tests, so the frame that ends the spray still gives a particle.
    SpawnSprayParticle();
    ++sprayTimer;
    if (sprayTimer >= sprayDuration) StopSpray();
    // A pad bit outside the pad (-1) counts as up.
    if (ActionHold(ActionAttack) <= 0) StopSpray();
    if (Player.sprayAllowed == 0) StopSpray();
}

void CountFreeze(double x, double y) {
    // Raised before the popup so that the number shown includes this freeze.
    ++Player.freezeChain;
    SpawnChainNumber(Player.freezeChain);
    StartEmitter(EmitterTimeOrbs, x, y);
    Player.freezeChainTimer = 0;
    ++Stats.freezes;
}

void ResetSprayState() {
    // Clears the variables only; unlike EndSpray, it does not silence the looped sound.
    sprayActive = 0;
    sprayTimer = 0;
    sprayDuration = 0;
}

void HashSprayState(StateHasher& hasher) {
    hasher.Add(sprayActive);
    hasher.Add(sprayTimer);
    hasher.Add(sprayDuration);
}
