// The heroine and the ice blocks: she pushes large blocks by walking into
// them, kicks small ones away, or picks them up with the attack button held
// and carries them until she lets go.
#include "audio/sound_request.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "terrain/ice_blocks.hpp"
#include "world/player_record.hpp"

namespace {

constexpr double kPushAcceleration = 0.1;
constexpr double kPushSpeedLimit = 3.0;
constexpr double kKickSpeed = 10.0;
constexpr double kCarryOffset = 30.0;
constexpr int kPushSound = 15;
constexpr int kKickSound = 8;

bool Held(PadAction action) { return ActionHold(action) > 0; }

bool Overlaps(const BlockCell& block, const PlayerBox& box) {
    return BoxesOverlap(block.left, block.top, block.right, block.bottom, box.left, box.top, box.right,
                        box.bottom);
}

// The heroine leans on the block: it speeds up a little, she moves with it.
void Push(BlockCell& block, double direction) {
    block.vx += direction * kPushAcceleration;
    if (SceneFrame % 30 == 0) RequestSound(kPushSound);
    Player.vx = block.vx;
    if (direction > 0 && block.vx > kPushSpeedLimit) block.vx = kPushSpeedLimit;
    if (direction < 0 && block.vx < -kPushSpeedLimit) block.vx = -kPushSpeedLimit;
}

void PushableStep(BlockCell& block) {
    if (Overlaps(block, Player.rightBox) && Held(ActionRight)) Push(block, 1);
    if (Overlaps(block, Player.leftBox) && Held(ActionLeft)) Push(block, -1);
}

void Kick(BlockCell& block, double speed) {
    block.speed = speed;
    block.vx = speed;
    block.vy = 0;
    RequestSound(kKickSound);
}

void KickableStep(BlockCell& block, bool attack) {
    if (Player.carryingIce != 0 || block.speed != 0) return;
    if (attack) {
        if (Overlaps(block, Player.rightBox) || Overlaps(block, Player.leftBox)) {
            Player.carryingIce = 1;
            block.iceMode = IceMode::Carried;
        }
        return;
    }
    if (Overlaps(block, Player.rightBox)) Kick(block, kKickSpeed);
    if (Overlaps(block, Player.leftBox)) Kick(block, -kKickSpeed);
}

void CarriedStep(BlockCell& block, bool attack) {
    if (Player.carryingIce != 1) return;
    if (!attack) {
        // Dropped where it is; it falls and can be picked up again.
        Player.carryingIce = 0;
        block.iceMode = IceMode::Kickable;
        return;
    }
    if (Held(ActionRight)) {
        block.x = Player.x + kCarryOffset;
    } else if (Held(ActionLeft)) {
        block.x = Player.x - kCarryOffset;
    }
    block.y = Player.y;
    block.vx = 0;
    block.vy = 0;
}

}  // namespace

void UpdateIceHeroine() {
    for (int32_t i = 0; i < IceBlocksEnd; ++i) {
        BlockCell& block = IceBlocks[i];
        if (block.active != 1) continue;
        switch (block.iceMode) {
            case IceMode::Pushable: PushableStep(block); break;
            case IceMode::Kickable: KickableStep(block, Held(ActionAttack)); break;
            case IceMode::Carried: CarriedStep(block, Held(ActionAttack)); break;
            default: break;
        }
    }
    if (!Held(ActionAttack)) Player.carryingIce = 0;
}
