// The stage-6 boss: its driver, its set-up and its shot patterns.
#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "bosses/boss_stages.hpp"

void DriveStage6Boss() {}

void SetUpStage6Boss() {}

void BossPattern11(int32_t) {}

void BossPattern12(int32_t) {}

void BossPattern13(int32_t) {}

void BossPattern14(int32_t) {}
