// The block grid of the current area, the cell record shared with the free
// terrain objects (ice blocks, carts, balloons), and the map file loader.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "world/shapes.hpp"  // BoxesOverlap

constexpr int kCellSize = 80;       // world pixels per map cell, both axes
constexpr int kMapRows = 100;       // rows of the grid table
constexpr int kMapColumnsMax = 300; // columns of the grid table

// One collision segment; angle = atan2(y2 - y1, x2 - x1), set when made.
struct BlockEdge {
    double x1, y1, x2, y2;
    double angle;
};

enum class BlockKind : int32_t {
    Plain = 0,   // blocks, platforms, movers, background blocks
    Water = 3,   // water surface, four cells wide
    Wall = 6,    // the full square '#'; kicked ice shatters on it
    Slope = 8,   // slopes, rails and their fill cells; carts follow these
    Ice = 9,     // ice cells ('+') and ice blocks
    Empty = 11,  // empty cells and decorations
};

// One grid cell, or one ice block, cart or balloon.
struct BlockCell {
    double x, y;        // grid cell / balloon: top-left; ice block / cart: centre
    double vx, vy;      // per-frame velocity, applied by the owner's update
    double left, top, right, bottom;
    double width, height;
    std::array<BlockEdge, 4> edges;  // missing edges are all zero
    uint8_t active;     // exists: drawn, updated, may collide
    uint8_t triggered;  // the timer runs
    uint8_t breakable;  // '+' ice cell: a kicked ice block removes it
    uint8_t solid;      // takes part in terrain collision
    BlockKind kind;
    int32_t behaviour;  // index into BlockBehaviours
    int32_t timer;
    int32_t image;      // -1 none; 0..29 BlockImages; 30 and above the water picture
    double angle;       // cart: slope angle and draw rotation; small ice: floor angle
    double speed;       // cart: speed along the rail; small ice: kick speed
    double scale;       // draw scale
    double homeX, homeY;  // cart and balloon: place given by the map
    int32_t blend;      // 1 = drawn blended
    int32_t blendValue; // 0..255
    int32_t column, row;  // grid position of a grid cell
    int32_t iceMode;    // ice block: 0 pushable, 1 kickable, 2 carried
    int32_t ownerEnemy; // small ice block: enemy slot inside, 128 none
};

// The grid, cells[row][column]. The map's extent is MapLastRow (index of the
// last line) and MapColumns (length of the last line), in core/game_state.hpp.
struct BlockGrid {
    std::array<std::array<BlockCell, kMapColumnsMax>, kMapRows> cells;
};
extern BlockGrid BlockMap;

// Clears every cell of the grid to zeros.
void ClearBlockMap();

// Reads "dat/blockmat/b-st<StageIndex>-<AreaIndex>.map" into the grid, adding
// carts and balloons and setting the heroine's start. Line ends at the very
// end of the file are ignored. 0 ok, -1 when the file cannot be opened or its
// last line has no cell (the grid is then left cleared).
int32_t LoadBlockMap();
// Same, from an explicit path (tools and tests).
int32_t LoadBlockMapFile(const char* path);
// The block picture (index into BlockImages) that cells of a map code draw
// with: -1 for codes that draw nothing, 30 for the water.
int32_t MapCodeImage(int code);
// The next byte of a map file as the loader reads it: CR LF reads as a line
// feed, and the end of the file reads as 255 (which ends a map).
int ReadMapByte(std::FILE* file);

// An edge from (x1, y1) to (x2, y2) with its angle.
BlockEdge MakeEdge(double x1, double y1, double x2, double y2);
// Moves a cell by (dx, dy): position, box and the end points of all four edges.
void MoveCell(BlockCell& cell, double dx, double dy);
