// Puts every subsystem's state back to its program-start zeros (tests, simulator).
#pragma once

void ResetAllGameState();
