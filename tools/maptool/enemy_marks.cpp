/*
 * Turns a comma-separated placement list into marks, taking the sixth, seventh and eleventh fields
 * of each full row.
 */
#include "enemy_marks.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::vector<EnemyMark> ReadEnemyMarks(const std::string& path) {
    std::vector<EnemyMark> marks;
    std::ifstream in(path);
    std::string line;
    for (int header = 0; header < 2 && std::getline(in, line); ++header) {
    }
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('/'));
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
        // A comma that ends the row adds no field; blank, commented-out and short rows are passed
        // over here.
        if (fields.size() != 11) continue;
        marks.push_back({std::atoi(fields[5].c_str()), std::atoi(fields[6].c_str()),
                         std::atoi(fields[10].c_str())});
    }
    return marks;
}
