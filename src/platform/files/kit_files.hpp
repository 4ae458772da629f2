// Data files inside the kit (internal).
#pragma once

namespace kit::detail {

// Frees every open data file (shutdown).
void FreeAllFiles();

}  // namespace kit::detail
