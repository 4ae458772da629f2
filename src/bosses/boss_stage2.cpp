// The stage-2 boss: its driver, its set-up and its shot patterns.
#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "bosses/boss_stages.hpp"

void DriveStage2Boss() {}

void SetUpStage2Boss() {}

void BossPattern2(int32_t) {}

void BossPattern3(int32_t) {}
