#include "core/program_version.hpp"

#include "frostline_version.h"  // written by the build

const char* ProgramVersion() { return FROSTLINE_VERSION_TEXT; }
