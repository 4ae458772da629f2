// The stage-5 boss: its driver, its set-up and its shot patterns.
#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "bosses/boss_stages.hpp"

void DriveStage5Boss() {}

void SetUpStage5Boss() {}
