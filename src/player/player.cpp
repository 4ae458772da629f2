// The heroine's shapes and her state machine.
#include "player/player.hpp"

#include <cstring>

namespace {

// Runs the heroine as a state machine: UpdatePlayer calls the handler of the current state, which
// settles her velocity, resolves contact, picks a pose, moves her and refreshes the boxes and
// probes that collision tests use. Box sizes are set once by ResetPlayer, and later updates only
// move the boxes, so a reset must come before any placing. stateTimer counts frames within a state
// and advances after the handler, so a handler that sets it to 0 finds 1 on the next frame.
void SetBoxSize(PlayerBox& box, const PlayerBoxGeometry& g) {
    box.width = g.width;
    box.height = g.height;
}

void PlaceBox(PlayerBox& box, const PlayerBoxGeometry& g) {
    // The offsets lead to the box's centre: a centre of 100 and a width of 20 give edges 90 and
    // 110.
    const double cx = Player.x + g.dx;
    const double cy = Player.y + g.dy;
    box.left = cx - box.width / 2;
    box.top = cy - box.height / 2;
    box.right = cx + box.width / 2;
    box.bottom = cy + box.height / 2;
}

void PlaceProbe(ProbeCircle& probe, const PlayerProbeGeometry& g) {
    probe.x = Player.x + g.dx;
    probe.y = Player.y + g.dy;
}

// Moves every box and probe to the current (x, y), keeping their sizes.
void PlaceShapes() {
    PlaceBox(Player.feetBox, kFeetBoxGeometry);
    PlaceBox(Player.headBox, kHeadBoxGeometry);
    PlaceBox(Player.rightBox, kRightBoxGeometry);
    PlaceBox(Player.leftBox, kLeftBoxGeometry);
    PlaceBox(Player.bodyBox, kBodyBoxGeometry);
    PlaceProbe(Player.feetProbeLeft, kFeetProbeLeftGeometry);
    PlaceProbe(Player.feetProbeRight, kFeetProbeRightGeometry);
    PlaceProbe(Player.headProbeLeft, kHeadProbeLeftGeometry);
    PlaceProbe(Player.headProbeRight, kHeadProbeRightGeometry);
    PlaceProbe(Player.bodyProbe, kBodyProbeGeometry);
}

}  // namespace

void ResetPlayerState() { std::memset(&Player, 0, sizeof Player); }

void UpdatePlayerShapes() {
    PlaceShapes();
    Player.feetProbeLeft.radius = kFeetProbeLeftGeometry.radius;
    Player.feetProbeRight.radius = kFeetProbeRightGeometry.radius;
    Player.bodyProbe.radius = kBodyProbeGeometry.radius;
}

void ResetPlayer() {
    // Must come first, since it wipes the whole record, box sizes and probe radii included.
    ResetPlayerState();
    Player.state = PlayerNormal;
    Player.pose = PoseStanding;
    Player.facingRight = 1;
    Player.ControlEnabled = 1;
    Player.sprayAllowed = 1;
    Player.carryingIce = 0;
    Player.gravity = kPlayerGravity;
    Player.lives = kPlayerStartLives;
    Player.hp = kPlayerStartHp;
    Player.hpAtStart = kPlayerStartHp;
    Player.freezeChainTimer = 0;
    SetBoxSize(Player.feetBox, kFeetBoxGeometry);
    SetBoxSize(Player.headBox, kHeadBoxGeometry);
    SetBoxSize(Player.rightBox, kRightBoxGeometry);
    SetBoxSize(Player.leftBox, kLeftBoxGeometry);
    SetBoxSize(Player.bodyBox, kBodyBoxGeometry);
    // The feet probes start small and take their full size at the first
    // shape update; the head probes keep theirs for good.
    Player.feetProbeLeft.radius = 10;
    Player.feetProbeRight.radius = 10;
    Player.headProbeLeft.radius = kHeadProbeLeftGeometry.radius;
    Player.headProbeRight.radius = kHeadProbeRightGeometry.radius;
    Player.bodyProbe.radius = kBodyProbeGeometry.radius;
    Player.x = 1125;
    Player.y = 700;
    // Needs the position and the box sizes set above.
    PlaceShapes();
}

void PlacePlayer() {
    // Position and lives are left alone, so x and y must already hold the starting point when the
    // shapes are placed at the end.
    Player.vx = 0;
    Player.vy = 0;
    Player.state = PlayerNormal;
    Player.pose = PoseStanding;
    Player.facingRight = 1;
    Player.stateTimer = 0;
    Player.hp = Player.hpAtStart;
    Player.ControlEnabled = 1;
    UpdatePlayerShapes();
}

void StepKnockback() {
    const int32_t t = Player.stateTimer;
    // Timer 5 matches neither branch, so the last speed carries on for one more frame: up to five
    // frames at 5 px, about 25 px on open flat ground. Recovery begins at 6.
    if (t >= 1 && t <= 4) {
        // Thrown away from the side she faces (the hit turned her to the attacker).
        Player.vx = Player.facingRight ? -5.0 : 5.0;
        Player.vy = 0;
    } else if (t > 5) {
        Player.state = PlayerRecovering;
        Player.vx = 0;
        Player.stateTimer = 0;
    }
}

namespace {

constexpr int32_t kRecoveryFrames = 120;
constexpr int32_t kChainLapseFrames = 90;

void UpdateNormal() {
    SteerPlayer();
    CheckPlayerDamage();
    ResolveTerrainContact();
    UpdateJump();
    ChoosePlayerPose();
    MovePlayer();
    // Shapes are refreshed before the push-out here, so it tests her new position. The other two
    // handlers refresh afterwards.
    UpdatePlayerShapes();
    PushOutSideways();
    CheckPlayerDeath();
}

void UpdateHurt() {
    // No steering and no UpdateJump, so she has neither control nor gravity while hurt. The
    // push-out below acts only on the frame where StepKnockback has just switched her to
    // recovering.
    StepKnockback();
    ResolveTerrainContact();
    ChoosePlayerPose();
    MovePlayer();
    PushOutSideways();
    UpdatePlayerShapes();
}

void UpdateRecovering() {
    SteerPlayer();
    // The first recovery frame sees timer 1, so the state ends on its 121st frame. A squeeze
    // between blocks sets the timer back to 0 and prolongs it.
    if (Player.stateTimer > kRecoveryFrames) {
        Player.state = PlayerNormal;
        Player.stateTimer = 0;
    }
    ResolveTerrainContact();
    UpdateJump();
    ChoosePlayerPose();
    MovePlayer();
    PushOutSideways();
    UpdatePlayerShapes();
    CheckPlayerDeath();
}

}  // namespace

void UpdatePlayer() {
    switch (Player.state) {
    case PlayerNormal: UpdateNormal(); break;
    case PlayerHurt: UpdateHurt(); break;
    case PlayerRecovering: UpdateRecovering(); break;
    default: break;
    }
    // CountFreeze sets this timer to 0, so each new freeze gives the chain another 90 frames. It
    // is tested before being advanced, and it runs in every state.
    if (Player.freezeChainTimer >= kChainLapseFrames) Player.freezeChain = 0;
    Player.freezeChainTimer += 1;
    UpdateDeadPlayer();
    Player.stateTimer += 1;
}
