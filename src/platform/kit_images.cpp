// Pictures: loading (any format SDL2_image reads, whatever the extension),
// the colour key, grid cutting, off-screen images and screen capture.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/kit_state.hpp"

namespace kit {
namespace detail {

// Turns picture files, blank off-screen images and screen grabs into textures, and hands out
// integer handles that each name one rectangle of a shared Picture. A load goes from file to ARGB
// surface to textures, then the keyed surface is cut into runs and stored with the rectangle in
// the slot table. Grid cells share one Picture, whose textures are destroyed when the last record
// holding it goes. Both texture pointers may name the same texture, so the destructor must destroy
// that one only once. The renderer must exist before any load, and the colour key counts as it
// stands at that moment.
Picture::~Picture() {
    if (opaque && opaque != keyed) SDL_DestroyTexture(opaque);
    if (keyed) SDL_DestroyTexture(keyed);
}

namespace {

// Handle n is slot n; a free slot has no picture and is reused by the next load.
std::vector<ImageRecord>& Images() {
    static std::vector<ImageRecord> images;
    return images;
}

// keyed: the picture's pixels with the colour key applied (nullptr for
// off-screen images, which have no runs).
ImageHandle AddImage(const std::shared_ptr<Picture>& picture, const SDL_Rect& source, SDL_Surface* keyed) {
    ImageRecord record{picture, source, keyed ? CutIntoRuns(keyed, source) : std::vector<PictureRun>{}};
    auto& images = Images();
    // The lowest free slot wins: with handles 0 to 2 in use and 1 deleted, the next image becomes
    // 1, so an old copy of that handle would then name the new image.
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i].picture) {
            images[i] = std::move(record);
            return static_cast<ImageHandle>(i);
        }
    }
    // Growing the table can move the records, so a pointer from FindImage must not be kept across
    // a call that adds an image.
    images.push_back(std::move(record));
    return static_cast<ImageHandle>(images.size() - 1);
}

// Expects ARGB8888 pixels, since they are copied without conversion. The caller owns the texture
// returned.
SDL_Texture* TextureFromSurface(SDL_Surface* argb) {
    SDL_Texture* texture = SDL_CreateTexture(State().renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch);
    return texture;
}

Uint32* Row(SDL_Surface* s, int y) {
    // The pitch counts bytes and may include padding, so the step is made on a byte pointer before
    // the cast to pixels.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

// Turns key-coloured pixels transparent (black, so filtering leaves no
// key-coloured fringe). Returns whether any pixel is not fully opaque.
bool ApplyColourKey(SDL_Surface* argb) {
    const auto& s = State();
    const Uint32 key = (Uint32{s.keyR} << 16) | (Uint32{s.keyG} << 8) | s.keyB;
    bool anyTransparent = false;
    for (int y = 0; y < argb->h; ++y) {
        Uint32* row = Row(argb, y);
        for (int x = 0; x < argb->w; ++x) {
            // The file's alpha is masked off, so a key of 255, 0, 255 matches 0xFF00FF at any
            // alpha. Writing 0 also clears the alpha, which the next test then counts as
            // transparent.
            if (s.colourKeySet && (row[x] & 0xFFFFFFu) == key) row[x] = 0;
            if ((row[x] >> 24) != 0xFF) anyTransparent = true;
        }
    }
    return anyTransparent;
}

void MakeOpaque(SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        Uint32* row = Row(argb, y);
        for (int x = 0; x < argb->w; ++x) row[x] |= 0xFF000000u;
    }
}

SDL_Surface* LoadArgbSurface(const char* path) {
    if (!State().renderer || !path) return nullptr;
    std::string resolved = ResolvePath(path);
    SDL_Surface* raw = IMG_Load(resolved.c_str());
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

std::shared_ptr<Picture> PictureFromSurface(SDL_Surface* argb) {
    auto picture = std::make_shared<Picture>();
    picture->width = argb->w;
    picture->height = argb->h;
    // MakeOpaque overwrites the alpha, so it works on a copy; the colour key step below still
    // needs the file's own alpha in argb.
    SDL_Surface* opaque = SDL_DuplicateSurface(argb);
    if (!opaque) return nullptr;
    MakeOpaque(opaque);
    picture->opaque = TextureFromSurface(opaque);
    SDL_FreeSurface(opaque);
    // This changes the caller's surface in place, and the runs are later cut from those keyed
    // pixels. With no transparent pixel, one texture serves both roles.
    if (ApplyColourKey(argb))
        picture->keyed = TextureFromSurface(argb);
    else
        picture->keyed = picture->opaque;
    // Dropping the picture here runs its destructor, which destroys whichever texture was made.
    if (!picture->keyed || !picture->opaque) return nullptr;
    return picture;
}

// A loaded picture and its pixels with the colour key applied (freed with the object).
struct LoadedPicture {
    std::shared_ptr<Picture> picture;
    SDL_Surface* keyed = nullptr;
    LoadedPicture() = default;
    LoadedPicture(const LoadedPicture&) = delete;
    LoadedPicture& operator=(const LoadedPicture&) = delete;
    ~LoadedPicture() { SDL_FreeSurface(keyed); }
};

void LoadPicture(const char* path, LoadedPicture& out) {
    // The surface stays in out even if making the textures fails, so callers test out.picture to
    // learn whether the load worked.
    out.keyed = LoadArgbSurface(path);
    if (!out.keyed) {
        ++State().loadFailures;
        std::fprintf(stderr, "kit: cannot load picture %s\n", path ? path : "(null)");
        return;
    }
    out.picture = PictureFromSurface(out.keyed);
    if (!out.picture) ++State().loadFailures;
}

// A rectangle pays off when it saves more blending than its own call costs.
constexpr int kPixelsPerRun = 512;

// 0 transparent, 1 opaque, 2 partly transparent.
int AlphaClass(Uint32 pixel) {
    const Uint32 alpha = pixel >> 24;
    return alpha == 0 ? 0 : alpha == 0xFF ? 1 : 2;
}

}  // namespace

// Splits each line into spans of one alpha class and merges equal lines into taller rectangles.
// The result is empty when the cell misses the picture, is wholly transparent or needs too many
// rectangles.
std::vector<PictureRun> CutIntoRuns(SDL_Surface* keyed, const SDL_Rect& cell) {
    SDL_Rect whole{0, 0, keyed->w, keyed->h}, area;
    if (!SDL_IntersectRect(&cell, &whole, &area)) return {};
    // A 64 x 64 cell may have 4096 / 512 = 8 rectangles; a cell under 1024 pixels may have just
    // one.
    const std::size_t limit = std::max<std::size_t>(1, static_cast<std::size_t>(area.w) * area.h / kPixelsPerRun);
    std::vector<PictureRun> runs;
    std::vector<PictureRun> row;
    std::size_t open = 0;  // runs[open..] are the rectangles still growing downwards
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Uint32* pixels = Row(keyed, y);
        row.clear();
        for (int x = area.x; x < area.x + area.w;) {
            const int kind = AlphaClass(pixels[x]);
            int end = x + 1;
            while (end < area.x + area.w && AlphaClass(pixels[end]) == kind) ++end;
            if (kind != 0) row.push_back(PictureRun{SDL_Rect{x, y, end - x, 1}, kind == 1});
            x = end;
        }
        // A row cut like the one above extends its rectangles by one line.
        bool same = row.size() == runs.size() - open;
        for (std::size_t i = 0; same && i < row.size(); ++i) {
            const PictureRun& above = runs[open + i];
            same = above.rect.x == row[i].rect.x && above.rect.w == row[i].rect.w && above.opaque == row[i].opaque;
        }
        if (same) {
            for (std::size_t i = open; i < runs.size(); ++i) ++runs[i].rect.h;
        } else {
            // Rectangles before open are finished. A wholly transparent line adds nothing but
            // still closes those above it, so an equal line further down starts new ones.
            open = runs.size();
            runs.insert(runs.end(), row.begin(), row.end());
        }
        // A partial list would leave out visible pixels, so passing the limit discards all of it.
        if (runs.size() > limit) return {};
    }
    return runs;
}

namespace {

}  // namespace

ImageRecord* FindImage(ImageHandle image) {
    auto& images = Images();
    if (image < 0 || image >= static_cast<int>(images.size())) return nullptr;
    ImageRecord& record = images[static_cast<size_t>(image)];
    return record.picture ? &record : nullptr;
}

// Must run while the renderer still exists, because destroying an SDL renderer frees its textures
// too.
void FreeAllImages() { Images().clear(); }

void UpdatePicturePixels(Picture& picture, const SDL_Rect& rect, SDL_Surface* argb) {
    picture.pixelsReplaced = true;  // the runs cut at loading no longer describe it
    if (picture.renderTarget) {
        SDL_UpdateTexture(picture.keyed, &rect, argb->pixels, argb->pitch);
        return;
    }
    SDL_Surface* copy = SDL_DuplicateSurface(argb);
    if (!copy) return;
    MakeOpaque(copy);
    // The opaque upload comes first, because ApplyColourKey then alters the same copy.
    SDL_UpdateTexture(picture.opaque, &rect, copy->pixels, copy->pitch);
    if (picture.keyed != picture.opaque) {
        ApplyColourKey(copy);
        SDL_UpdateTexture(picture.keyed, &rect, copy->pixels, copy->pitch);
    }
    SDL_FreeSurface(copy);
}

}  // namespace detail

using detail::State;

ImageHandle LoadImage(const char* path) {
    detail::LoadedPicture loaded;
    detail::LoadPicture(path, loaded);
    if (!loaded.picture) return -1;
    return detail::AddImage(loaded.picture, SDL_Rect{0, 0, loaded.picture->width, loaded.picture->height},
                            loaded.keyed);
}

int LoadImageGrid(const char* path, int count, int xCount, int yCount, int cellW, int cellH,
                  ImageHandle* handles) {
    if (!handles || count <= 0) return -1;
    // Handles without a cell stay -1: a count of 10 on a 4 x 2 grid fills 0 to 7, and the call
    // still returns 0.
    for (int i = 0; i < count; ++i) handles[i] = -1;
    detail::LoadedPicture loaded;
    detail::LoadPicture(path, loaded);
    if (!loaded.picture) return -1;
    if (xCount <= 0 || yCount <= 0 || cellW <= 0 || cellH <= 0) return -1;
    for (int i = 0; i < count && i < xCount * yCount; ++i) {
        // Cells run row by row: with xCount 4 and 32 x 32 cells, i = 5 is column 1, row 1, at (32,
        // 32).
        SDL_Rect cell{(i % xCount) * cellW, (i / xCount) * cellH, cellW, cellH};
        handles[i] = detail::AddImage(loaded.picture, cell, loaded.keyed);
    }
    return 0;
}

ImageHandle LoadMask(const char* path) { return LoadImage(path); }

// Reports the handle's own rectangle, so a grid cell gives its cell size and not the whole
// picture's.
int GetImageSize(ImageHandle image, int* width, int* height) {
    detail::ImageRecord* record = detail::FindImage(image);
    if (!record) return -1;
    if (width) *width = record->source.w;
    if (height) *height = record->source.h;
    return 0;
}

ImageHandle MakeOffscreenImage(int width, int height) {
    auto& s = State();
    if (!s.renderer || width <= 0 || height <= 0) return -1;
    auto picture = std::make_shared<detail::Picture>();
    picture->width = width;
    picture->height = height;
    picture->renderTarget = true;
    picture->keyed = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       width, height);
    if (!picture->keyed) return -1;
    picture->opaque = picture->keyed;
    // Starts opaque black, like a freshly cleared screen.
    SDL_Texture* previous = SDL_GetRenderTarget(s.renderer);
    SDL_SetRenderTarget(s.renderer, picture->keyed);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    // A new target texture has undefined contents until it is cleared.
    SDL_RenderClear(s.renderer);
    SDL_SetRenderTarget(s.renderer, previous);
    return detail::AddImage(picture, SDL_Rect{0, 0, width, height}, nullptr);
}

int CaptureScreen(int x1, int y1, int x2, int y2, ImageHandle image) {
    detail::ImageRecord* record = detail::FindImage(image);
    if (!record) return -1;
    SDL_Rect screen{0, 0, State().screenW, State().screenH};
    // The corners may come in either order, and the far edge is left out: x from 10 to 110 is 100
    // pixels wide.
    SDL_Rect want{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    // Never more than the screen and the image can hold.
    want.w = std::min(want.w, record->source.w);
    want.h = std::min(want.h, record->source.h);
    SDL_Rect area;
    if (!SDL_IntersectRect(&want, &screen, &area)) return -1;
    SDL_Surface* pixels = detail::ReadBackBuffer(area);
    if (!pixels) return -1;
    // Pixels keep their place when the screen edge cuts the area: with want.x = -20, area.x is 0
    // and the copy starts 20 pixels into the image.
    SDL_Rect into{record->source.x + (area.x - want.x), record->source.y + (area.y - want.y), area.w,
                  area.h};
    detail::UpdatePicturePixels(*record->picture, into, pixels);
    SDL_FreeSurface(pixels);
    return 0;
}

void DeleteImage(ImageHandle image) {
    detail::ImageRecord* record = detail::FindImage(image);
    // An empty record marks the slot free. The textures survive while another grid cell shares the
    // picture.
    if (record) *record = detail::ImageRecord{};
}

}  // namespace kit
