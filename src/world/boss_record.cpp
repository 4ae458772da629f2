// The boss record, its program state, companions and pictures, and the query
// of its body touching a box.
#include "world/boss_record.hpp"

BossRecord Boss;
BossProgramState BossProgram;
std::array<BossCompanion, kBossCompanionSlots> BossCompanions;

// Every slot starts empty (-1): a handle is freed only once it was loaded.
BossImageSet BossImages = [] {
    BossImageSet images{};
    for (auto& cells : images.poseCells) cells.fill(-1);
    images.bullets.fill(-1);
    images.normalPortrait = images.damagePortrait = images.titleCard = -1;
    images.companionCells.fill(-1);
    images.companionPicture = -1;
    return images;
}();

bool BossBodyOverlaps(double left, double top, double right, double bottom) {
    return Boss.state == BossFighting && Boss.vulnerable != 0 &&
           BoxesOverlap(Boss.boxLeft, Boss.boxTop, Boss.boxRight, Boss.boxBottom, left, top, right,
                        bottom);
}
