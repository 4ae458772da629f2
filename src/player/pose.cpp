// Which animation the heroine shows this frame.
#include <cmath>

#include "core/input.hpp"
#include "player/player.hpp"
#include "player/spray.hpp"
#include "terrain/ice_blocks.hpp"

namespace {

// Sets Player.pose from her state, the spray, ground contact and speed, in that order of priority,
// and then lets nearby ice blocks replace the plain pose with a pushing or carrying one. It relies
// on onGround and airJumps as contact and jumping left them this frame, so it runs after those
// steps. The drawing code looks the pose up to find a sheet.
constexpr double kPoseKeepSpeed = 9.0;  // faster than this keeps the last pose

bool Overlaps(const BlockCell& b, const PlayerBox& box) {
    return BoxesOverlap(b.left, b.top, b.right, b.bottom, box.left, box.top, box.right,
                        box.bottom);
}

bool AtEitherSide(const BlockCell& b) {
    return Overlaps(b, Player.rightBox) || Overlaps(b, Player.leftBox);
}

// Shows her holding a carried block at either side while attack is held.
void ShowCarrying(int32_t pose) {
    const bool attack = ActionHeld(ActionAttack);
    for (const BlockCell& b : IceBlocks) {
        // With no match the pose set by the caller stays.
        if (b.active && b.iceMode == IceMode::Carried && AtEitherSide(b) && attack) {
            Player.pose = pose;
        }
    }
}

void ChooseWalkingPose() {
    Player.pose = PoseWalking;
    const bool attack = ActionHeld(ActionAttack);
    const bool right = ActionHeld(ActionRight);
    const bool left = ActionHeld(ActionLeft);
    for (const BlockCell& b : IceBlocks) {
        if (!b.active) continue;
        // Pushing needs the key held toward the block: right for one at her right box, left for
        // one at her left. If several blocks match, the last one in the array decides the pose.
        if (b.iceMode == IceMode::Pushable &&
            ((Overlaps(b, Player.rightBox) && right) || (Overlaps(b, Player.leftBox) && left))) {
            Player.pose = PosePushing;
        }
        if (b.iceMode == IceMode::Carried && AtEitherSide(b) && attack) {
            Player.pose = PoseCarryWalking;
        }
    }
}

}  // namespace

void ChoosePlayerPose() {
    const bool standing = Player.onGround == 1;
    const double speed = std::fabs(Player.vx);
    if (Player.state == PlayerHurt) {
        Player.pose = PoseHidden;
    } else if (sprayActive) {
        if (standing) {
            Player.pose = Player.vx == 0 ? PoseSprayStanding : PoseSprayWalking;
        } else {
            Player.pose = PoseSprayInAir;
        }
    } else if (standing && Player.vx == 0) {
        Player.pose = PoseStanding;
        ShowCarrying(PoseCarryStanding);
    } else if (standing && speed > 0 && speed < kPoseKeepSpeed) {
        ChooseWalkingPose();
    } else if (!standing) {
        // The first air jump keeps the ordinary air pose; the second and later ones switch to the
        // multi-jump pose.
        Player.pose = Player.airJumps <= 1 ? PoseInAir : PoseInAirMultiJump;
        ShowCarrying(PoseCarryInAir);
    }
}
