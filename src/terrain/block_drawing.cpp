/*
 * Draws the terrain in world order of kind, not depth: grid cells, water, ice blocks, carts and
 * balloons each have their own pass. The passes read state that other code moves and change none
 * of it. Grid passes walk a window of the block map, the others walk their own arrays, and
 * inactive entries are skipped.
 */
#include "terrain/block_drawing.hpp"

#include "core/game_state.hpp"
#include "effects/screen_shake.hpp"
#include "terrain/block_behaviours.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain/collision.hpp"
#include "terrain/ice_blocks.hpp"
#include "terrain/terrain_images.hpp"
#include "world/player_record.hpp"

namespace {

// World to screen: every pass goes through this pair, so one camera and one shake offset move all
// terrain together.
double ScreenX(double wx) { return wx - Camera.x + ScreenShake.offsetX; }
double ScreenY(double wy) { return wy - Camera.y + ScreenShake.offsetY; }

template <typename Draw>
void ForEachCell(const CellWindow& w, Draw draw) {
    // End row and column are exclusive, and the indices are not checked here, so the window must
    // already lie inside the map.
    for (int32_t r = w.firstRow; r < w.endRow; ++r) {
        for (int32_t c = w.firstColumn; c < w.endColumn; ++c) {
            const BlockCell& cell = BlockMap.cells[r][c];
            if (cell.active) draw(cell);
        }
    }
}

}  // namespace

int BlockPictureLeft(const BlockCell& cell) {
    // The enumerator order of BlockMotion is the cell order in the platform picture: behaviour 32
    // gives Crumbles, 3, so the cut starts at 3 * kCellSize.
    return cell.image == kPlatformImage ? static_cast<int>(MotionOf(cell.behaviour)) * kCellSize : 0;
}

void DrawBlocks() {
    // Cells are chosen by grid slot but drawn where they are now, so the margin matters: an 'r'
    // shuttle strays 3 * 150 = 450 from its slot.
    const CellWindow w = WindowSpan(Camera.x - 500, Camera.x + 1500, Camera.y - 500, Camera.y + 1500);
    ForEachCell(w, [](const BlockCell& cell) {
        if (cell.image < 0 || cell.image >= kBlockImageCount) return;
        const int x = static_cast<int>(ScreenX(cell.x)), y = static_cast<int>(ScreenY(cell.y));
        if (cell.image == kPlatformImage) {
            kit::DrawImagePart(x, y, BlockPictureLeft(cell), 0, kCellSize, kCellSize,
                               BlockImages[cell.image], true);
        } else {
            kit::DrawImage(x, y, BlockImages[cell.image], true);
        }
    });
}

void DrawWater() {
    const CellWindow w = WindowAround(Player.x, Player.y, 1500, 1500);
    // Four pictures of ten frames each; adding 40 keeps a negative frame in range, as -1 becomes
    // 39 and picks picture 3.
    const kit::ImageHandle frame = WaterFrames[((SceneFrame % 40 + 40) % 40) / 10];
    ForEachCell(w, [frame](const BlockCell& cell) {
        if (cell.image < kWaterImageFirst) return;
        kit::DrawImageF(static_cast<float>(ScreenX(cell.x)), static_cast<float>(ScreenY(cell.y)),
                        frame, true);
    });
}

void DrawIceBlocks() {
    const int32_t end = IceBlocksEnd < kIceBlockSlots ? IceBlocksEnd : kIceBlockSlots;
    for (int32_t i = 0; i < end; ++i) {
        const BlockCell& block = IceBlocks[i];
        if (block.active == 0) continue;
        const kit::ImageHandle image =
            block.image >= 0 && block.image < static_cast<int32_t>(IceImages.size()) ? IceImages[block.image]
                                                                                     : -1;
        kit::SetBlendMode(kit::BlendAlpha, block.blendValue);
        kit::DrawImageRotated(static_cast<int>(ScreenX(block.x)), static_cast<int>(ScreenY(block.y)),
                              block.scale, 0, image, true, false);
        // Put back per block, or later drawing would inherit this block's blend.
        kit::SetBlendMode(kit::BlendNone, 0);
    }
}

void DrawCarts() {
    for (const BlockCell& cart : Carts) {
        if (cart.active == 0) continue;
        kit::DrawImageRotatedF(static_cast<float>(ScreenX(cart.x)), static_cast<float>(ScreenY(cart.y)),
                               cart.scale, cart.angle, CartImage, true, false);
    }
}

void DrawBalloons() {
    for (const BlockCell& balloon : Balloons) {
        if (balloon.active == 0) continue;
        kit::DrawImageF(static_cast<float>(ScreenX(balloon.x)), static_cast<float>(ScreenY(balloon.y)),
                        BalloonImage, true);
    }
}
