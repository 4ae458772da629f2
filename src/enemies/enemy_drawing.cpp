// Enemy pictures and the enemy draw pass.
#include "core/game_state.hpp"
#include "effects/screen_shake.hpp"
#include "enemies/enemy.hpp"

// Handles start at -1 instead of the default 0, which takes a filling function because the array
// is nested.
std::array<std::array<kit::ImageHandle, kEnemyAnimCells>, kEnemyImageSets> EnemyImages = [] {
    std::array<std::array<kit::ImageHandle, kEnemyAnimCells>, kEnemyImageSets> none;
    for (auto& set : none) set.fill(-1);
    return none;
}();
kit::ImageHandle EnemyShotImage = -1;

namespace {

struct EnemySheet {
    const char* path;
    int cellSize;
};
// The row order is the meaning of an enemy's imageSet: set 3 is the one sheet with 40-pixel cells.
constexpr std::array<EnemySheet, kEnemyImageSets> kEnemySheets = {{
    {"dat/img/enemy/yousei1.dat", 64},
    {"dat/img/enemy/yousei2.dat", 64},
    {"dat/img/enemy/yousei3.dat", 64},
    {"dat/img/enemy/kedama.dat", 40},
    {"dat/img/enemy/yoroi.dat", 64},
}};

}  // namespace

void LoadEnemyImages() {
    for (int set = 0; set < kEnemyImageSets; ++set) {
        const EnemySheet& sheet = kEnemySheets[set];
        kit::LoadImageGrid(sheet.path, kEnemyAnimCells, kEnemyAnimCells, 1, sheet.cellSize, sheet.cellSize,
                           EnemyImages[set].data());
    }
    EnemyShotImage = kit::LoadImage("dat/img/enemy/eb01.dat");
}

void DrawEnemies() {
    for (const Enemy& e : Enemies) {
        // Relies on the order of the EnemyState values: states below Dying are skipped, Dying and
        // those above it are drawn.
        if (e.state < EnemyState::Dying) continue;
        // Both indexes are checked before the table lookup, so an enemy with either out of range
        // is simply not drawn.
        if (e.imageSet < 0 || e.imageSet >= kEnemyImageSets) continue;
        if (e.animFrame < 0 || e.animFrame >= kEnemyAnimCells) continue;
        // World to screen: x 1000 with the camera at 600 and a shake of 3 lands at 403.
        const float sx = static_cast<float>(e.x - Camera.x + ScreenShake.offsetX);
        const float sy = static_cast<float>(e.y - Camera.y + ScreenShake.offsetY);
        kit::DrawImageRotatedF(sx, sy, 1.0, e.angle, EnemyImages[e.imageSet][e.animFrame], true,
                               e.mirrored == 1);
    }
}
