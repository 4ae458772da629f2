// Data files inside the kit (internal).
#pragma once

#include <string>

namespace kit::detail {

// Frees every open data file (shutdown).
void FreeAllFiles();

std::string ExecutableDirectory();  // the folder of the running program, "." when unknown

}  // namespace kit::detail
