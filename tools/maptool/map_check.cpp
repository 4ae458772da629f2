/*
 * Prints a report on each map and counts the errors that decide the tool's exit status. CheckMap
 * scans a file once into a MapScan, and the checks read that scan without opening the file again
 * or loading the map into the game's tables. They share a Findings object, which prints each
 * problem as it is found, so the order of the calls is the order of the report. Stage 0 means no
 * stage was given and leaves out the checks that need one.
 */
#include "map_check.hpp"

#include <cstdio>
#include <filesystem>

#include "game/stage_flow.hpp"
#include "map_scan.hpp"
#include "terrain/block_map.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain/terrain_images.hpp"

namespace {

// Only errors are counted; a warning is printed and leaves the exit status alone.
struct Findings {
    int errors = 0;
    void Error(const std::string& text) {
        std::printf("  error: %s\n", text.c_str());
        ++errors;
    }
    void Warning(const std::string& text) { std::printf("  warning: %s\n", text.c_str()); }
};

// Cuts the text at 255 characters. The arguments go through C varargs, so pass c_str() and never a
// std::string.
std::string Format(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

void PrintCodes(const MapScan& scan) {
    std::printf("  codes:\n");
    int empty = 0;
    for (int b = 0; b < 256; ++b) {
        if (scan.codeCounts[b] == 0) continue;
        const char* role = MapCodeRole(b);
        // Codes without a role are summed as empty cells instead of getting a line each.
        if (role == nullptr) {
            empty += scan.codeCounts[b];
        } else {
            std::printf("    '%c' %s: %d\n", b, role, scan.codeCounts[b]);
        }
    }
    std::printf("    empty cells: %d\n", empty);
}

void PrintPlaces(const char* name, const std::vector<CellPosition>& places) {
    std::printf("  %s: %zu", name, places.size());
    for (const CellPosition& p : places) std::printf(" (%d,%d)", p.column, p.row);
    std::printf("\n");
}

// A boss area's map ("b-st<stage>-1.map"): it has no goal, and only stage 1's
// boss area starts her at the map's start; the others put her at a fixed place.
bool IsBossAreaMap(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    int stageIndex = 0, area = 0;
    char end = 0;
    // The count reaches 3 only if ".ma" matched and one more character followed, so end is there
    // to prove the suffix; "b-st2-1.map" gives 2, 1 and 'p'.
    return std::sscanf(name.c_str(), "b-st%d-%d.ma%c", &stageIndex, &area, &end) == 3 && area == 1;
}

void CheckStart(const MapScan& scan, bool startNeeded, Findings& findings) {
    if (scan.starts.empty()) {
        std::printf("  start: none\n");
        if (startNeeded) findings.Warning("no heroine start 'p'");
        return;
    }
    const CellPosition& p = scan.starts.back();
    // The position is worked out from the cell: column 0, row 0 gives (40, -40).
    std::printf("  start: column %d, row %d -> (%d, %d)\n", p.column, p.row, p.column * kCellSize + 40,
                p.row * kCellSize - 40);
    if (scan.starts.size() > 1) {
        findings.Warning(Format("%zu start marks: the last one wins", scan.starts.size()));
    }
}

void CheckLines(const MapScan& scan, Findings& findings) {
    const int columns = scan.Columns();
    // Without lines LastRow() is -1 and this becomes a huge number; the return for 0 columns keeps
    // it from being used as an index.
    const size_t last = static_cast<size_t>(scan.LastRow());
    if (columns == 0) {
        findings.Error("the map has 0 columns (no cell before the end of the file): the game cannot load it");
        return;
    }
    for (size_t i = 0; i < last; ++i) {
        if (scan.lineLengths[i] != scan.lineLengths[last]) {
            findings.Warning(Format("lines of unequal length: line %zu has %d cells, the last line %d "
                                    "(the map has %d columns)",
                                    i + 1, scan.lineLengths[i], scan.lineLengths[last], columns));
            break;
        }
    }
}

void CheckTable(const MapScan& scan, Findings& findings) {
    if (scan.cellsBeyondTable > 0) {
        findings.Error(Format("%d cells beyond the table of %d x %d cells are dropped",
                              scan.cellsBeyondTable, kMapColumnsMax, kMapRows));
    }
    if (scan.endedBy255) findings.Warning("a byte 255 ends the map before the end of the file");
    if (static_cast<int>(scan.carts.size()) > kCartSlots) {
        findings.Warning(Format("%zu carts: only the first %d are made", scan.carts.size(), kCartSlots));
    }
    if (static_cast<int>(scan.balloons.size()) > kBalloonSlots) {
        findings.Warning(
            Format("%zu balloons: only the first %d are made", scan.balloons.size(), kBalloonSlots));
    }
}

void CheckGoal(const MapScan& scan, int stage, Findings& findings) {
    // Needs stage 1..6, as the table is indexed from 0; CheckMap does not call this for stage 0.
    const double goalX = MainAreaStarts[stage - 1].goal.x;
    const int widthPx = scan.Columns() * kCellSize;
    // The map's pixels run from 0 to widthPx - 1, so a goal exactly at widthPx is already outside.
    if (goalX >= widthPx) {
        findings.Error(Format("stage %d's goal at x %.0f (column %d) lies outside the map's %d columns",
                              stage, goalX, static_cast<int>(goalX) / kCellSize, scan.Columns()));
    }
}

// A water cell's box reaches over the three cells to its right, and the
// heroine is pushed out of it like out of a wall: two boxes that overlap
// crush her between them.
void CheckWater(const MapScan& scan, Findings& findings) {
    constexpr int kWaterCells = 4;
    for (size_t i = 1; i < scan.water.size(); ++i) {
        const CellPosition& a = scan.water[i - 1];
        const CellPosition& b = scan.water[i];
        // The scan lists water in reading order, so neighbours in a row are neighbours in the
        // list. Columns 10 and 13 differ by 3 and overlap; 10 and 14 just touch.
        if (a.row == b.row && b.column - a.column < kWaterCells) {
            findings.Warning(Format("water at column %d and column %d of row %d is closer than %d cells: "
                                    "the two water boxes overlap and crush her",
                                    a.column, b.column, a.row, kWaterCells));
        }
    }
}

// Whether stage N draws the cells or objects of a map code.
bool StageShowsCode(int stage, int code) {
    if (code == 'o') return StageLoadsBalloonImage(stage);
    if (code == '_') return StageLoadsCartImage(stage);
    const int32_t image = MapCodeImage(code);
    // Codes with a negative image and those from kWaterImageFirst up pass for each stage; only the
    // block pictures between depend on it.
    return image < 0 || image >= kWaterImageFirst || StageLoadsBlockImage(stage, image);
}

void CheckPictures(const MapScan& scan, int stage, Findings& findings) {
    for (int b = 0; b < 256; ++b) {
        if (scan.codeCounts[b] == 0 || StageShowsCode(stage, b)) continue;
        const CellPosition& at = scan.firstAt[b];
        const int count = scan.codeCounts[b];
        // A code that can be reported here needs a name in MapCodeRole, because the result goes
        // straight to %s.
        findings.Warning(Format("stage %d does not load the picture of '%c' (%s): %d %s invisible there, "
                                "the first at column %d, row %d",
                                stage, b, MapCodeRole(b), count, count == 1 ? "cell is" : "cells are",
                                at.column, at.row));
    }
}

int CheckMap(const std::string& path, int stage) {
    std::printf("%s\n", path.c_str());
    Findings findings;
    const MapScan scan = ScanMapFile(path);
    if (!scan.readable) {
        findings.Error("cannot open the file");
        return findings.errors;
    }
    const int columns = scan.Columns(), rows = scan.LastRow() + 1;
    std::printf("  size: %d x %d cells (%d x %d px)\n", columns, rows, columns * kCellSize,
                rows * kCellSize);
    PrintCodes(scan);
    const bool bossArea = IsBossAreaMap(path);
    // A missing start is a warning unless the map is a boss area checked for stages 2 to 6.
    CheckStart(scan, !bossArea || stage == 0 || stage == 1, findings);
    PrintPlaces("carts", scan.carts);
    PrintPlaces("balloons", scan.balloons);
    CheckLines(scan, findings);
    CheckTable(scan, findings);
    CheckWater(scan, findings);
    if (stage != 0) CheckPictures(scan, stage, findings);
    // A map with 0 columns already has its error from CheckLines.
    if (stage != 0 && columns > 0 && !bossArea) CheckGoal(scan, stage, findings);
    return findings.errors;
}

}  // namespace

int CheckMaps(const std::vector<std::string>& paths, int stage) {
    int errors = 0;
    for (const std::string& path : paths) errors += CheckMap(path, stage);
    return errors;
}
