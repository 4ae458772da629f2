/*
 * Defines the shared boss record, zeroed until something writes to it.
 */
#include "effects/boss_link.hpp"

EffectBossLinkRecord EffectBossLink{};
