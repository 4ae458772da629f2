// The kit's background threads (internal).
#pragma once

#include <functional>

namespace kit::detail {

// Background decoding (music, pictures). Every job handed over is run, also
// when the kit shuts down; StopBackgroundWork returns once all have finished.
void RunInBackground(std::function<void()> job);
void StopBackgroundWork();

}  // namespace kit::detail
