// Drawing the effects kind by kind at the depths the frame composition gives them.
#include "core/game_state.hpp"
#include "effects/effect_slots.hpp"
#include "effects/screen_shake.hpp"

namespace {

// Screen shake moves effects of both spaces; the camera is subtracted just for those outside
// screen space.
void DrawOneEffect(const Effect& e) {
    // Alpha reaches the kit through this call alone, so an effect with another blend value is
    // drawn without regard to its alpha.
    if (e.blend == 1) kit::SetBlendMode(kit::BlendAdd, e.alpha);
    if (e.scale != 1.0) kit::SetBilinearFilter(true);
    double cx = e.x + ScreenShake.offsetX;
    double cy = e.y + ScreenShake.offsetY;
    if (e.space != kEffectScreenSpace) {
        cx -= Camera.x;
        cy -= Camera.y;
    }
    kit::DrawImageRotatedF(static_cast<float>(cx), static_cast<float>(cy), e.scale, e.rotation,
                           e.image, true, e.mirror != 0);
    if (e.blend == 1) kit::SetBlendMode(kit::BlendNone, 0);
    kit::SetBilinearFilter(false);
}

template <std::size_t N>
void DrawKinds(const int (&kinds)[N]) {
    for (int k : kinds) DrawEffectsOfKind(k);
}

}  // namespace

void DrawEffectsOfKind(int k) {
    // A zero count skips the walk over the pool; the count may be too high, so the loop below
    // still tests each slot.
    if (!MayHaveLiveEffects(k)) return;
    for (const Effect& e : Effects) {
        if (e.active == 1 && e.kind == k) DrawOneEffect(e);
    }
}

void DrawEffectsBehindPlayer() {
    // Kinds are drawn in list order, 36 first and 30 last; within a kind the lower slot comes
    // first.
    DrawKinds({36, 35, 34, 23, 24, 1, 2, 0, 4, 3, 29, 30});
}
void DrawEffectsOverPlayer() {
    DrawEffectsOfKind(8);
}
void DrawEffectsOverEnemies() {
    DrawEffectsOfKind(7);
}
void DrawEffectsOverShots() {
    DrawKinds({25, 22, 17, 18});
}
void DrawEffectsOverIceBlocks() {
    DrawKinds({21, 20, 27, 28});
}
void DrawEffectsOverHudFrame() {
    DrawEffectsOfKind(33);
}
void DrawEffectsFront() {
    DrawKinds({13, 12, 10});
}
