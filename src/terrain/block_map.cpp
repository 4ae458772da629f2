#include "terrain/block_map.hpp"

#include <cstdio>
#include <string>

#include "core/game_state.hpp"
#include "platform/kit.hpp"
#include "terrain/carts_balloons.hpp"
#include "world/player_record.hpp"

BlockGrid BlockMap;

BlockEdge MakeEdge(double x1, double y1, double x2, double y2) {
    return BlockEdge{x1, y1, x2, y2, kit::Atan2(y2 - y1, x2 - x1)};
}

void MoveCell(BlockCell& cell, double dx, double dy) {
    cell.x += dx;
    cell.y += dy;
    cell.left += dx;
    cell.top += dy;
    cell.right += dx;
    cell.bottom += dy;
    for (BlockEdge& e : cell.edges) {
        e.x1 += dx;
        e.y1 += dy;
        e.x2 += dx;
        e.y2 += dy;
    }
}

namespace {

// Segments relative to the cell's top-left corner.
struct EdgeSpec {
    int x1, y1, x2, y2;
};
struct BoxSpec {
    int right, bottom;  // the box always starts at the cell's top-left; 0 x 0 = none
};

constexpr uint8_t kFlagActive = 1, kFlagTriggered = 2, kFlagSolid = 4, kFlagBreakable = 8;

struct CellCode {
    BlockKind kind;
    uint8_t flags;
    BoxSpec box;
    int edgeCount;
    EdgeSpec edges[4];
    int32_t behaviour;
    int32_t image;
};

constexpr EdgeSpec kTopEdge{0, 10, 80, 10};
constexpr BoxSpec kNoBox{0, 0}, kFullBox{80, 80}, kThinBox{80, 10}, kLowBox{80, 40};
constexpr uint8_t kAS = kFlagActive | kFlagSolid;
constexpr uint8_t kATS = kFlagActive | kFlagTriggered | kFlagSolid;

constexpr CellCode Square(BlockKind kind, uint8_t flags, int32_t behaviour, int32_t image) {
    return {kind, flags, kFullBox, 4,
            {kTopEdge, {0, 80, 80, 80}, {0, 10, 0, 80}, {80, 10, 80, 80}}, behaviour, image};
}
constexpr CellCode Low(int32_t behaviour, int32_t image) {
    return {BlockKind::Plain, kAS, kLowBox, 4,
            {kTopEdge, {0, 40, 80, 40}, {0, 10, 0, 40}, {80, 10, 80, 40}}, behaviour, image};
}
constexpr CellCode Platform(uint8_t flags, BoxSpec box, int32_t behaviour) {
    return {BlockKind::Plain, flags, box, 1, {kTopEdge}, behaviour, 2};
}
constexpr CellCode SlopeCell(EdgeSpec edge, int32_t image) {
    return {BlockKind::Slope, kAS, kNoBox, 1, {edge}, 0, image};
}
constexpr CellCode SlopeFill(int32_t image) {
    return {BlockKind::Slope, kAS, kNoBox, 0, {}, 0, image};
}
constexpr CellCode Decoration(int32_t image) {
    return {BlockKind::Empty, kFlagActive, kNoBox, 0, {}, 0, image};
}
constexpr CellCode kEmptyCode{BlockKind::Empty, 0, kFullBox, 0, {}, 0, -1};

// Moving platform codes and their behaviour indices.
constexpr struct {
    char code;
    int32_t behaviour;
} kMovers[] = {
    {'l', 6},   {'R', 7},   {'L', 8},   {'u', 9},   {'d', 10},  {'U', 11},  {'D', 12},  {'q', 13},
    {'i', 14},  {'Q', 15},  {'I', 16},  {'n', 17},  {'s', 18},  {'N', 19},  {'S', 20},  {'y', 21},
    {'h', 22},  {'b', 23},  {'g', 24},  {'Y', 24},  {'H', 26},  {'B', 27},  {'G', 28},
};

CellCode Describe(int b) {
    switch (b) {
    case '#':
        return {BlockKind::Wall, kAS, kFullBox, 4,
                {{0, 0, 80, 0}, {0, 80, 80, 80}, {0, 0, 0, 80}, {80, 0, 80, 80}}, 0, 1};
    case 'T': return Square(BlockKind::Plain, kAS, 0, 0);
    case 'M': return Square(BlockKind::Plain, kAS, 34, 19);
    case '+': return Square(BlockKind::Ice, kAS | kFlagBreakable, 0, 6);
    case '*': return {BlockKind::Plain, kFlagActive, kFullBox, 0, {}, 0, 1};
    case '-': return Platform(kAS, kThinBox, 0);
    case 'v': return Platform(kAS, kThinBox, 32);
    case 'r': return Platform(kATS, kLowBox, 5);
    case 'A': return Low(29, 3);
    case '9': return Low(30, 4);
    case '7': return Low(31, 2);
    case '!': return Low(36, 5);
    case 'C': return SlopeCell({0, 10, 80, 50}, 15);
    case 'X': return SlopeCell({0, 50, 80, 90}, 16);
    case 'W': return SlopeCell({0, 10, 80, 90}, 19);
    case 'c': return SlopeCell({0, 50, 80, 10}, 11);
    case 'f': return SlopeCell({0, 90, 80, 50}, 10);
    case 'w': return SlopeCell({0, 90, 80, 10}, 17);
    case 'z': return SlopeCell({0, 10, 80, 10}, 13);
    case 'E': return SlopeFill(20);
    case 'F': return SlopeFill(14);
    case 'e': return SlopeFill(18);
    case 'x': return SlopeFill(12);
    case '~': return {BlockKind::Water, kFlagActive, {320, 80}, 0, {}, 0, 30};
    case '>': return Decoration(21);
    case '<': return Decoration(22);
    case 'V': return Decoration(23);
    case '}': return Decoration(24);
    case 't': return Decoration(25);
    default:
        for (const auto& m : kMovers) {
            if (m.code == b) return Platform(kATS, kThinBox, m.behaviour);
        }
        return kEmptyCode;
    }
}

void FillCell(BlockCell& cell, const CellCode& code) {
    const double x = cell.x, y = cell.y;
    cell.kind = code.kind;
    cell.active = (code.flags & kFlagActive) ? 1 : 0;
    cell.triggered = (code.flags & kFlagTriggered) ? 1 : 0;
    cell.solid = (code.flags & kFlagSolid) ? 1 : 0;
    cell.breakable = (code.flags & kFlagBreakable) ? 1 : 0;
    if (code.box.right != 0) {
        cell.left = x;
        cell.top = y;
        cell.right = x + code.box.right;
        cell.bottom = y + code.box.bottom;
        cell.width = code.box.right;
        cell.height = code.box.bottom;
    }
    for (int i = 0; i < code.edgeCount; ++i) {
        const EdgeSpec& e = code.edges[i];
        cell.edges[i] = MakeEdge(x + e.x1, y + e.y1, x + e.x2, y + e.y2);
    }
    cell.behaviour = code.behaviour;
    cell.image = code.image;
}

void MakeCart(double cellX, double cellY) {
    const int32_t slot = FindFreeCart();
    if (slot < 0) return;
    BlockCell& cart = Carts[slot];
    cart = BlockCell{};
    cart.homeX = cellX + 40;
    cart.homeY = cellY + 40;
    cart.width = 160;
    cart.height = 20;
    cart.scale = 1.0;
    cart.active = 1;
    ResetCart(cart);
}

void MakeBalloon(double cellX, double cellY) {
    const int32_t slot = FindFreeBalloon();
    if (slot < 0) return;
    BlockCell& balloon = Balloons[slot];
    balloon = BlockCell{};
    balloon.x = balloon.homeX = cellX;
    balloon.y = balloon.homeY = cellY;
    balloon.width = 80;
    balloon.height = 10;
    balloon.left = cellX;
    balloon.top = cellY;
    balloon.right = cellX + 80;
    balloon.bottom = cellY + 10;
    balloon.edges[0] = MakeEdge(cellX, cellY + 10, cellX + 80, cellY + 10);
    balloon.scale = 1.0;
    balloon.active = 1;
}

// One byte of the map into the cell at (row, column), making its object first.
void ReadCode(int b, int row, int column) {
    BlockCell& cell = BlockMap.cells[row][column];
    cell.x = column * kCellSize;
    cell.y = row * kCellSize;
    cell.column = column;
    cell.row = row;
    switch (b) {
    case 'p':
        PlayerStart = Vec2{cell.x + 40, cell.y - 40};
        Player.x = PlayerStart.x;
        Player.y = PlayerStart.y;
        break;
    case '_': MakeCart(cell.x, cell.y); break;
    case 'o': MakeBalloon(cell.x, cell.y); break;
    default: break;
    }
    FillCell(cell, Describe(b));
}

}  // namespace

int32_t MapCodeImage(int code) { return Describe(code).image; }

int ReadMapByte(std::FILE* file) {
    int b = std::fgetc(file);
    if (b == '\r') {
        const int next = std::fgetc(file);
        if (next == '\n') return '\n';
        if (next != EOF) std::ungetc(next, file);
    }
    return b == EOF ? 255 : b;
}

// A map fills a corner of the table (the shipped ones at most 25 of its 100
// rows and 108 of its 300 columns): the rest of its 10 MB stays out of memory.
void ClearBlockMap() { kit::ZeroTable(&BlockMap, sizeof BlockMap); }

namespace {
// Ends the line at (row, column): the line feed fills its cell as an empty
// cell. False when that was the last line the table holds.
bool EndMapLine(int& row, int& column) {
    if (column < kMapColumnsMax) ReadCode('\n', row, column);
    if (row + 1 == kMapRows) return false;
    column = 0;
    ++row;
    return true;
}
}  // namespace

int32_t LoadBlockMapFile(const char* path) {
    ClearBlockMap();
    std::FILE* file = std::fopen(kit::LayeredPath(path).c_str(), "r");
    if (file == nullptr) return -1;

    // Maps hold at most kMapRows lines of kMapColumnsMax cells: bytes beyond
    // the last column are skipped, and the map ends with its 100th line.
    // Line ends wait until a cell follows them, so the line ends an editor
    // leaves at the end of a file (LF or CR LF, any number) are dropped.
    int row = 0, column = 0;
    long waitingLineEnds = 0;
    bool tableFull = false;
    for (;;) {
        const int b = ReadMapByte(file);
        if (b == '\n') {
            ++waitingLineEnds;
            continue;
        }
        if (b != 255) {
            for (; waitingLineEnds > 0 && !tableFull; --waitingLineEnds) tableFull = !EndMapLine(row, column);
            if (tableFull) break;
        }
        if (column < kMapColumnsMax) ReadCode(b, row, column);
        if (b == 255) break;
        ++column;
    }
    std::fclose(file);

    // A map without a cell on its last line has no width: it loads as a
    // file that cannot be read, and the previous map's extent stays.
    if (column == 0) {
        ClearBlockMap();
        return -1;
    }
    MapLastRow = row;
    MapColumns = column < kMapColumnsMax ? column : kMapColumnsMax;
    MapWidthPx = MapColumns * kCellSize;
    MapHeightPx = (MapLastRow + 1) * kCellSize;
    return 0;
}

int32_t LoadBlockMap() {
    char path[32];
    std::snprintf(path, sizeof path, "dat/blockmat/b-st%d-%d.map", static_cast<int>(StageIndex),
                  static_cast<int>(AreaIndex));
    return LoadBlockMapFile(path);
}
