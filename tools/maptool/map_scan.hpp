// A map file read byte by byte as the game reads it, with what a level
// designer needs to know about it.
#pragma once

#include <array>
#include <string>
#include <vector>

struct CellPosition {
    int column, row;
};

struct MapScan {
    bool readable = false;
    std::vector<int> lineLengths;      // every line, the last one included
    std::array<int, 256> codeCounts{}; // bytes inside the table, line ends excluded
    std::vector<CellPosition> starts;  // 'p'
    std::vector<CellPosition> carts;   // '_'
    std::vector<CellPosition> balloons;  // 'o'
    std::vector<CellPosition> water;     // '~', row by row
    std::array<CellPosition, 256> firstAt{};  // first cell of each code counted
    int cellsBeyondTable = 0;          // bytes the game drops (column >= 300 or line >= 100)
    bool endedBy255 = false;           // a byte 255 ended the map before the end of the file

    int LastRow() const;  // index of the last line the game keeps
    int Columns() const;  // that line's length, clipped to the table
};

MapScan ScanMapFile(const std::string& path);

// What a map code stands for ("wall block", "cart", ...), or nullptr for bytes
// that make empty cells.
const char* MapCodeRole(int code);
