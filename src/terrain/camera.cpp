#include "terrain/camera.hpp"

#include "core/game_state.hpp"
#include "core/input.hpp"
#include "world/player_record.hpp"

namespace {

// One axis: the near band pins the view to the map's start, the middle band
// eases a third of the way toward the heroine, the far band pins it to the end.
void FollowAxis(double& camera, double p, double size, double nearBand, double farBand,
                double farCamera) {
    if (p >= 0 && p < nearBand) {
        camera = 0;
    } else if (p >= nearBand && p < size - farBand) {
        camera += (p - nearBand - camera) / 3;
    } else if (p >= size - farBand && p < size) {
        camera = size - farCamera;
    }
}

}  // namespace

void FollowCamera() {
    if (ActionHeld(ActionBomb)) return;
    FollowAxis(Camera.x, Player.x, MapWidthPx, 350, 400, 750);
    FollowAxis(Camera.y, Player.y, MapHeightPx, 300, 300, 600);
}
