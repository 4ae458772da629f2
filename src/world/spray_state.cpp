// The heroine's freeze spray state.
#include "world/spray_state.hpp"

uint8_t sprayActive = 0;
int32_t sprayTimer = 0;
int32_t sprayDuration = 0;
