// `frostline-maptool check`: a report on each map file.
#pragma once

#include <string>
#include <vector>

// Prints the report of every file; stage is 1..6 or 0 when not given.
// Returns the number of errors found.
int CheckMaps(const std::vector<std::string>& paths, int stage);
