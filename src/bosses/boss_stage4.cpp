// The stage-4 boss: its driver, its set-up and its shot patterns.
#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "bosses/boss_stages.hpp"

void DriveStage4Boss() {}

void SetUpStage4Boss() {}

void BossPattern6(int32_t) {}

void BossPattern7(int32_t) {}

void BossPattern8(int32_t) {}
