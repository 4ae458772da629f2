// The stage-3 boss: its driver, its set-up and its shot patterns.
#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "bosses/boss_stages.hpp"

void DriveStage3Boss() {}

void SetUpStage3Boss() {}

void BossPattern4(int32_t) {}

void BossPattern5(int32_t) {}
