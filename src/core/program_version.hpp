// The version line every program prints for --version.
#pragma once

// "frostline X.Y.Z", plus the commit when built from a git checkout.
const char* ProgramVersion();
