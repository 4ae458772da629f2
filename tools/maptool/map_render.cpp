/*
 * Draws a whole block map into an SDL surface and saves it as a PNG. RenderMap reads the map
 * twice: ScanMapFile gives the raw line lengths and marks, and the game's own loader fills the
 * global tables from which the cells and objects are drawn. Layers are painted from back to front:
 * background, grid, cells, objects, marks. World coordinates are turned into picture pixels by
 * Canvas, and where a picture is missing a flat colour or an outline takes its place. The globals
 * must be loaded before any drawing.
 */
#include "map_render.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/game_state.hpp"
#include "game/stage_flow.hpp"
#include "enemy_marks.hpp"
#include "map_scan.hpp"
#include "platform/kit.hpp"
#include "terrain/block_behaviours.hpp"
#include "terrain/block_drawing.hpp"
#include "terrain/block_map.hpp"
#include "terrain/carts_balloons.hpp"
#include "terrain/terrain_images.hpp"

namespace {

struct Rgb {
    Uint8 r, g, b;
};

constexpr Rgb kBackground{27, 34, 48}, kGridLine{40, 50, 68}, kEdge{255, 255, 255},
    kWall{107, 122, 143}, kBlock{143, 168, 200}, kIceCell{159, 232, 255}, kBackBlock{58, 70, 88},
    kSlope{125, 106, 85}, kWater{45, 108, 223}, kDecoration{74, 90, 64}, kMover{240, 160, 48},
    kLauncher{224, 64, 64}, kCrumbling{224, 208, 64}, kDamaging{208, 64, 208}, kStart{64, 224, 96},
    kCart{255, 140, 0}, kBalloon{255, 120, 180}, kGoal{255, 230, 80}, kColumnsEnd{255, 60, 60};
constexpr std::array<Rgb, 3> kEnemyColours = {Rgb{120, 240, 255}, Rgb{200, 220, 255}, Rgb{160, 160, 160}};

// Owns the surface and is not copyable, since a copy would free it a second time. Check Ok()
// before drawing: the drawing methods use the surface without a test.
class Canvas {
public:
    Canvas(int width, int height, int scale)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          scale_(scale) {}
    ~Canvas() { SDL_FreeSurface(surface_); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Ok() const { return surface_ != nullptr; }
    SDL_Surface* Surface() const { return surface_; }
    // World pixels to picture pixels.
    int P(double world) const { return static_cast<int>(std::floor(world * scale_ / kCellSize)); }

    void Fill(int x, int y, int w, int h, Rgb c) {
        // At a small scale a narrow box can round to nothing, so it keeps at least one pixel each
        // way.
        SDL_Rect r{x, y, std::max(w, 1), std::max(h, 1)};
        SDL_FillRect(surface_, &r, SDL_MapRGB(surface_->format, c.r, c.g, c.b));
    }
    void FillWorld(double l, double t, double r, double b, Rgb c) {
        // The size is the difference of two rounded edges, not a rounded size, so boxes that share
        // a world edge meet without a gap.
        Fill(P(l), P(t), P(r) - P(l), P(b) - P(t), c);
    }
    void OutlineWorld(double l, double t, double r, double b, Rgb c) {
        Line(P(l), P(t), P(r), P(t), c);
        Line(P(l), P(b), P(r), P(b), c);
        Line(P(l), P(t), P(l), P(b), c);
        Line(P(r), P(t), P(r), P(b), c);
    }
    // Bresenham's line, both ends included. dy is kept negative, and err tells which axis to step;
    // both may step in one round. From (0,0) to (3,1) err starts at 2 and the points are (0,0),
    // (1,0), (2,1), (3,1).
    void Line(int x0, int y0, int x1, int y1, Rgb c) {
        const Uint32 pixel = SDL_MapRGB(surface_->format, c.r, c.g, c.b);
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        for (int err = dx + dy;;) {
            Plot(x0, y0, pixel);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    void EdgeLine(const BlockEdge& e, Rgb c) {
        // An edge whose ends coincide is left out; Line would still plot one dot for it.
        if (e.x1 == e.x2 && e.y1 == e.y2) return;
        Line(P(e.x1), P(e.y1), P(e.x2), P(e.y2), c);
    }
    // The whole picture, or its part from (part->x, part->y) when given.
    void Picture(SDL_Surface* picture, double worldX, double worldY, double worldW, double worldH,
                 const SDL_Rect* part = nullptr) {
        SDL_Rect r{P(worldX), P(worldY), P(worldX + worldW) - P(worldX), P(worldY + worldH) - P(worldY)};
        SDL_BlitScaled(picture, part, surface_, &r);
    }

private:
    void Plot(int x, int y, Uint32 pixel) {
        // Lines may run off the picture: a grid line at c == columns lies one pixel past the right
        // side. Pixels are written directly here, without SDL's clipping.
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
        // pitch counts bytes and may include padding, so it is divided by the 4 bytes of an
        // ARGB8888 pixel instead of using the width.
        static_cast<Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x] = pixel;
    }
    SDL_Surface* surface_;
    int scale_;
};

// The pictures the game would show, when the data tree has them.
struct Pictures {
    std::array<SDL_Surface*, kBlockImageCount> blocks{};
    SDL_Surface* water = nullptr;
    SDL_Surface* cart = nullptr;
    SDL_Surface* balloon = nullptr;

    Pictures() = default;
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    ~Pictures() {
        for (SDL_Surface* s : blocks) SDL_FreeSurface(s);
        SDL_FreeSurface(water);
        SDL_FreeSurface(cart);
        SDL_FreeSurface(balloon);
    }
};

SDL_Surface* LoadPicture(const std::string& gamePath) {
    SDL_Surface* s = IMG_Load(kit::ResolvePath(gamePath.c_str()).c_str());
    // Pixels of exactly this colour are left out when the picture is drawn, so what lies behind
    // shows through.
    if (s != nullptr) SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 234, 122, 98));
    return s;
}

// The block pictures a stage loads, by BlockImages index.
void LoadStagePictures(int stage, Pictures& pictures) {
    struct Slot {
        int index;
        const char* name;
    };
    static constexpr Slot kCommon[] = {{0, "b1"},   {1, "b2"},   {2, "b3"},   {3, "sb0"},
                                       {4, "sb1"},  {5, "goal"}, {6, "ib02"}, {21, "y2"},
                                       {22, "y3"},  {23, "y4"},  {24, "y1"},  {25, "y5"}};
    static constexpr Slot kStage4[] = {{13, "rail04"}, {14, "rail05"}, {15, "rail06"}, {16, "rail07"},
                                       {17, "rail08"}, {18, "rail09"}, {19, "b4"}};
    const std::string folder = "dat/img/stage" + std::to_string(stage) + "/";
    for (const Slot& s : kCommon) {
        // Stage 2 borrows this one picture: index 24 comes from dat/img/stage2/y1.dat, index 25
        // from dat/img/stage1/y5.dat.
        const bool y5FromStage1 = stage == 2 && s.index == 25;
        pictures.blocks[s.index] =
            LoadPicture((y5FromStage1 ? std::string("dat/img/stage1/") : folder) + s.name + ".dat");
    }
    // In the other stages indexes 13 to 19 and the cart stay null, so DrawCells and DrawObjects
    // use colours there.
    if (stage == 4) {
        for (const Slot& s : kStage4) pictures.blocks[s.index] = LoadPicture(folder + s.name + ".dat");
        pictures.cart = LoadPicture(folder + "s1.dat");
    }
    pictures.water = LoadPicture("dat/img/water/water0.dat");
    pictures.balloon = LoadPicture("dat/img/stage3/sb2.dat");
}

Rgb CellColour(const BlockCell& cell) {
    switch (cell.kind) {
    case BlockKind::Wall: return kWall;
    case BlockKind::Ice: return kIceCell;
    case BlockKind::Slope: return kSlope;
    case BlockKind::Water: return kWater;
    case BlockKind::Empty: return kDecoration;
    case BlockKind::Plain: break;
    }
    if (!cell.solid) return kBackBlock;
    if (cell.behaviour >= 5 && cell.behaviour <= 28) return kMover;
    if (cell.behaviour == 32) return kCrumbling;
    if (cell.behaviour == kDamagingBehaviour) return kDamaging;
    // Must stay after the tests for 32 and kDamagingBehaviour: 32 is also at least 29 and would
    // come out as a launcher.
    if (cell.behaviour >= 29) return kLauncher;
    return kBlock;
}

void DrawGrid(Canvas& canvas, int columns, int rows) {
    const int scale = canvas.P(kCellSize);
    for (int c = 0; c <= columns; c += 10) canvas.Line(c * scale, 0, c * scale, rows * scale, kGridLine);
    for (int r = 0; r <= rows; r += 10) canvas.Line(0, r * scale, columns * scale, r * scale, kGridLine);
}

// Three passes over the same cells: everything but water, then water, then the edges of solid
// cells, so no later picture hides an edge or a water box.
void DrawCells(Canvas& canvas, const Pictures& pictures, int columns, int rows) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const BlockCell& cell = BlockMap.cells[r][c];
            if (!cell.active || cell.kind == BlockKind::Water) continue;
            SDL_Surface* picture =
                cell.image >= 0 && cell.image < kBlockImageCount ? pictures.blocks[cell.image] : nullptr;
            if (picture != nullptr) {
                // Cuts one cell out of a picture that may be wider than a cell; BlockPictureLeft
                // gives the x where the cut starts.
                const SDL_Rect part{BlockPictureLeft(cell), 0, kCellSize, kCellSize};
                canvas.Picture(picture, cell.x, cell.y, kCellSize, kCellSize, &part);
            } else if (cell.width > 0) {
                canvas.FillWorld(cell.left, cell.top, cell.right, cell.bottom, CellColour(cell));
            } else {
                // A cell without a box of its own is filled over its whole square so that it still
                // shows.
                canvas.FillWorld(cell.x, cell.y, cell.x + kCellSize, cell.y + kCellSize, CellColour(cell));
            }
        }
    }
    // Water on top: its box reaches over the next three cells.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const BlockCell& cell = BlockMap.cells[r][c];
            if (!cell.active || cell.kind != BlockKind::Water) continue;
            if (pictures.water != nullptr) {
                canvas.Picture(pictures.water, cell.left, cell.top, cell.right - cell.left, kCellSize);
            } else {
                canvas.OutlineWorld(cell.left, cell.top, cell.right, cell.bottom, kWater);
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const BlockCell& cell = BlockMap.cells[r][c];
            if (!cell.active || !cell.solid) continue;
            for (const BlockEdge& e : cell.edges) canvas.EdgeLine(e, kEdge);
        }
    }
}

void DrawObjects(Canvas& canvas, const Pictures& pictures) {
    for (const BlockCell& cart : Carts) {
        if (!cart.active) continue;
        if (pictures.cart != nullptr) {
            // x and y are the middle of the cart's picture: a cart at (400, 240) covers 320 to 480
            // across and 200 to 280 down.
            canvas.Picture(pictures.cart, cart.x - 80, cart.y - 40, 160, 80);
        } else {
            canvas.FillWorld(cart.left, cart.top, cart.right, cart.bottom, kCart);
        }
        for (const BlockEdge& e : cart.edges) canvas.EdgeLine(e, kCart);
    }
    for (const BlockCell& balloon : Balloons) {
        if (!balloon.active) continue;
        if (pictures.balloon != nullptr) {
            // For a balloon x and y are the top left corner of the picture instead.
            canvas.Picture(pictures.balloon, balloon.x, balloon.y, kCellSize, kCellSize);
        } else {
            canvas.FillWorld(balloon.x + 20, balloon.y - 30, balloon.x + 60, balloon.y + 10, kBalloon);
        }
        canvas.EdgeLine(balloon.edges[0], kBalloon);
    }
}

void DrawMarks(Canvas& canvas, const RenderOptions& options, const MapScan& scan, int rows) {
    // PlayerStart has a value even for a map without a 'p', so the scan decides whether it is
    // drawn.
    if (!scan.starts.empty()) {
        canvas.FillWorld(PlayerStart.x - 20, PlayerStart.y - 40, PlayerStart.x + 20, PlayerStart.y + 40, kStart);
        canvas.OutlineWorld(PlayerStart.x - 40, PlayerStart.y - 40, PlayerStart.x + 40, PlayerStart.y + 40,
                            kStart);
    }
    if (options.markGoal) {
        const double goalX = MainAreaStarts[options.stage - 1].goal.x;
        canvas.Line(canvas.P(goalX), 0, canvas.P(goalX), canvas.P(rows * kCellSize), kGoal);
    }
    if (!options.enemiesPath.empty()) {
        for (const EnemyMark& m : ReadEnemyMarks(options.enemiesPath)) {
            const double x = m.column * kCellSize + 40, y = m.row * kCellSize + 40;
            // A kind outside 0..2 takes the nearest colour, 7 the third one, so the index stays
            // inside the array.
            const Rgb colour = kEnemyColours[static_cast<size_t>(std::clamp(m.kind, 0, 2))];
            canvas.FillWorld(x - 24, y - 24, x + 24, y + 24, colour);
            canvas.OutlineWorld(x - 24, y - 24, x + 24, y + 24, kBackground);
        }
    }
    // The game visits columns 0..MapColumns-1 only: mark the end when longer lines go past it.
    const int widest = *std::max_element(scan.lineLengths.begin(), scan.lineLengths.end());
    if (widest > MapColumns) {
        const int x = canvas.P(MapColumns * kCellSize);
        canvas.Line(x, 0, x, canvas.P(rows * kCellSize), kColumnsEnd);
    }
}

}  // namespace

int RenderMap(const RenderOptions& options) {
    const std::string mapPath = std::filesystem::absolute(options.mapPath).string();
    const MapScan scan = ScanMapFile(mapPath);
    // Comes before the load: clearing afterwards would take away the objects DrawObjects draws.
    ClearCartsAndBalloons();
    if (!scan.readable || LoadBlockMapFile(mapPath.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot open the map\n", options.mapPath.c_str());
        return 1;
    }
    const int widest = *std::max_element(scan.lineLengths.begin(), scan.lineLengths.end());
    // The picture is as wide as the longest line the table can hold, not as the game's MapColumns,
    // so cells past the game's end are seen too. With a picture of 60 columns and MapColumns 50,
    // DrawMarks draws a line at column 50.
    const int columns = std::max(1, std::min(widest, kMapColumnsMax));
    const int rows = MapLastRow + 1;
    Canvas canvas(columns * options.scale, rows * options.scale, options.scale);
    if (!canvas.Ok()) {
        std::fprintf(stderr, "cannot make a %d x %d picture\n", columns * options.scale, rows * options.scale);
        return 1;
    }
    // SDL starts the surface at all zeros, which is transparent in ARGB8888; this fill makes each
    // pixel opaque.
    canvas.Fill(0, 0, columns * options.scale, rows * options.scale, kBackground);
    DrawGrid(canvas, columns, rows);
    Pictures pictures;
    LoadStagePictures(options.stage, pictures);
    DrawCells(canvas, pictures, columns, rows);
    DrawObjects(canvas, pictures);
    DrawMarks(canvas, options, scan, rows);
    if (IMG_SavePNG(canvas.Surface(), options.outPath.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write the picture: %s\n", options.outPath.c_str(), SDL_GetError());
        return 1;
    }
    std::printf("%s: %d x %d cells -> %s (%d x %d px)\n", options.mapPath.c_str(), MapColumns, rows,
                options.outPath.c_str(), columns * options.scale, rows * options.scale);
    return 0;
}
