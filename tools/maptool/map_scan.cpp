/*
 * Reads a map file byte by byte into a MapScan: how often each code occurs, where it is first
 * seen, where the special cells lie and how long the lines are. ScanMapFile fills it in one pass,
 * and Columns() and LastRow() then derive the map's size from the line lengths. The cell positions
 * stay inside the game's table, while the line lengths are counted in full.
 */
#include "map_scan.hpp"

#include <algorithm>
#include <cstdio>

#include "terrain/block_map.hpp"

// The last line sets the width: lines of 12, 12 and 10 cells give 10 columns.
int MapScan::Columns() const {
    return lineLengths.empty() ? 0 : std::min(lineLengths[LastRow()], kMapColumnsMax);
}

int MapScan::LastRow() const {
    // Gives -1 when there are no lines.
    return std::min(static_cast<int>(lineLengths.size()), kMapRows) - 1;
}

MapScan ScanMapFile(const std::string& path) {
    MapScan scan;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return scan;
    scan.readable = true;
    int row = 0, column = 0;
    for (;;) {
        const int b = ReadMapByte(file);
        if (b == '\n' || b == 255) {
            scan.lineLengths.push_back(column);
            if (b == 255) {
                // 255 is the loop's only way out and stands for the end of the file as well as for
                // a byte 255; a further byte that can still be read tells them apart.
                scan.endedBy255 = std::fgetc(file) != EOF;
                break;
            }
            column = 0;
            ++row;
            continue;
        }
        if (column >= kMapColumnsMax || row >= kMapRows) {
            ++scan.cellsBeyondTable;
        } else {
            const CellPosition at{column, row};
            if (scan.codeCounts[b]++ == 0) scan.firstAt[b] = at;
            if (b == 'p') scan.starts.push_back(at);
            if (b == '_') scan.carts.push_back(at);
            if (b == 'o') scan.balloons.push_back(at);
            if (b == '~') scan.water.push_back(at);
        }
        ++column;
    }
    std::fclose(file);
    // The game ignores the line ends at the end of a file: so do its lines.
    while (!scan.lineLengths.empty() && scan.lineLengths.back() == 0) scan.lineLengths.pop_back();
    return scan;
}

// Null means the code has no role here, and PrintCodes then counts its cells as empty.
const char* MapCodeRole(int code) {
    switch (code) {
    case '#': return "wall block";
    case 'T': return "thick block";
    case 'M': return "damaging block";
    case '+': return "breakable ice";
    case '*': return "background block";
    case '-': return "thin platform";
    case 'v': return "crumbling platform";
    case 'r': case 'l': case 'R': case 'L': case 'u': case 'd': case 'U': case 'D':
    case 'q': case 'i': case 'Q': case 'I': case 'n': case 's': case 'N': case 'S':
        return "shuttle platform";
    case 'y': case 'h': case 'b': case 'g': case 'Y': case 'H': case 'B': case 'G':
        return "circling platform";
    case 'A': return "launcher up";
    case '9': return "launcher up-right";
    case '7': return "launcher up-left";
    case '!': return "holding launcher";
    case 'C': case 'X': case 'W': return "slope down";
    case 'c': case 'f': case 'w': return "slope up";
    case 'z': return "flat rail";
    case 'E': case 'F': case 'e': case 'x': return "slope fill";
    case '~': return "water";
    case '>': case '<': case 'V': case '}': case 't': return "decoration";
    case 'p': return "heroine start";
    case '_': return "cart";
    case 'o': return "balloon";
    default: return nullptr;
    }
}
