// Enemy placements read just far enough to mark them on a map overview.
#pragma once

#include <string>
#include <vector>

struct EnemyMark {
    int column, row;
    int kind;  // 0 large ice, 1 small ice, 2 armoured
};

// Rows of eleven comma-separated numbers after two header lines; text from a
// '/' to the end of its line is a comment. Unreadable files give no marks.
std::vector<EnemyMark> ReadEnemyMarks(const std::string& path);
