// The random draws of the effects: fractions and angles from the kit's RandomInt.
#pragma once

#include "platform/kit.hpp"

// Uniform in 0..1 in steps of 1/10000.
inline double RandomFraction() {
    return kit::RandomInt(10000) / 10000.0;
}

// Uniform in about -2 pi .. 2 pi.
inline double RandomAngle() {
    return kit::RandomInt(10000) * 12.56637052 / 10000 - 6.28318526;
}
