// Counters over a run, shown in the simulator's report.
#pragma once

struct RunStats {
    int freezes;
    int deaths;
    int ice_blocks_made;
    int enemies_spawned;
    int boss_hits;
};
extern RunStats Stats;
void ResetRunStats();
