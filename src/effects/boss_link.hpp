// What the effects read and write of the current boss: the slash and dash
// trail take its position and facing, the lightning pillar follows it, the
// warning sign and the banner switch its damage portrait.
// The boss subsystem keeps these fields in step with its record.
#pragma once

#include <cstdint>

#include "platform/kit.hpp"

struct EffectBossLinkRecord {
    double x, y;
    double vx, vy;
    uint8_t mirrored;
    uint8_t damageFace;
    kit::ImageHandle bannerImage;  // the title card of the current boss
};
extern EffectBossLinkRecord EffectBossLink;
