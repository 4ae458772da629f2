// Pictures: loading (any format SDL2_image reads, whatever the extension;
// PNG files decoded on background threads), the colour key, grid cutting,
// off-screen images and screen capture.
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/draw/kit_back_buffer.hpp"
#include "platform/draw/kit_direct_draw.hpp"
#include "platform/draw/kit_pictures.hpp"
#include "platform/kit_state.hpp"
#include "platform/workers/kit_workers.hpp"

namespace kit {
namespace detail {

// The hand-over between a background decode and the frame thread.
struct PictureDecode {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool cancelled = false;      // the picture went away: the decoder drops its work
    SDL_Surface* keyed = nullptr;  // the pixels with the colour key applied
    bool transparent = false;      // some of them are not opaque
    std::vector<PictureRun> runs;
    bool failed = false;

    void FreeSurfaces() {
        SDL_FreeSurface(keyed);
        keyed = nullptr;
    }
};

namespace {
// Pictures were freed since the draws' kept surfaces were last dropped.
bool PicturesFreed = false;
// Memory was freed since its pages were last given back to the system.
bool PagesToReturn = false;
}  // namespace

std::uint64_t NewPictureSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

Picture::~Picture() {
    if (decode) {
        std::lock_guard lock(decode->mutex);
        decode->cancelled = true;
        decode->FreeSurfaces();
    }
    if (opaque) SDL_DestroyTexture(opaque);
    if (keyed) SDL_DestroyTexture(keyed);
    SDL_FreeSurface(keyedPixels);
    SDL_FreeSurface(premultiplied);
    PicturesFreed = true;
}

namespace {

// Handle n is slot n; a free slot has no picture and is reused by the next load.
std::vector<ImageRecord>& Images() {
    static std::vector<ImageRecord> images;
    return images;
}

ImageHandle AddImage(const std::shared_ptr<Picture>& picture, const SDL_Rect& source) {
    auto& images = Images();
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i].picture) {
            images[i] = ImageRecord{picture, source};
            return static_cast<ImageHandle>(i);
        }
    }
    images.push_back(ImageRecord{picture, source});
    return static_cast<ImageHandle>(images.size() - 1);
}

SDL_Texture* TextureFromSurface(SDL_Surface* argb) {
    SDL_Texture* texture = SDL_CreateTexture(State().renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch);
    return texture;
}

Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

// The colour key as it stands when a picture is loaded.
struct ColourKey {
    bool set = false;
    Uint32 rgb = 0;
};

ColourKey CurrentColourKey() {
    const auto& s = State();
    return ColourKey{s.colourKeySet, (Uint32{s.keyR} << 16) | (Uint32{s.keyG} << 8) | s.keyB};
}

// Turns key-coloured pixels transparent (black, so filtering leaves no
// key-coloured fringe). Returns whether any pixel is not fully opaque.
bool ApplyColourKey(SDL_Surface* argb, const ColourKey& key) {
    bool anyTransparent = false;
    for (int y = 0; y < argb->h; ++y) {
        Uint32* row = Row(argb, y);
        for (int x = 0; x < argb->w; ++x) {
            if (key.set && (row[x] & 0xFFFFFFu) == key.rgb) row[x] = 0;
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

SDL_Surface* LoadArgbSurface(const std::string& resolved) {
    SDL_Surface* raw = IMG_Load(resolved.c_str());
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

// A rectangle pays off when it saves more blending than its own call costs.
constexpr int kPixelsPerRun = 512;

// 0 transparent, 1 opaque, 2 partly transparent.
int AlphaClass(Uint32 pixel) {
    const Uint32 alpha = pixel >> 24;
    return alpha == 0 ? 0 : alpha == 0xFF ? 1 : 2;
}

}  // namespace

std::vector<PictureRun> CutIntoRuns(SDL_Surface* keyed) {
    const std::size_t limit = std::max<std::size_t>(1, static_cast<std::size_t>(keyed->w) * keyed->h / kPixelsPerRun);
    std::vector<PictureRun> runs;
    std::vector<PictureRun> row;
    std::size_t open = 0;  // runs[open..] are the rectangles still growing downwards
    for (int y = 0; y < keyed->h; ++y) {
        const Uint32* pixels = Row(keyed, y);
        row.clear();
        for (int x = 0; x < keyed->w;) {
            const int kind = AlphaClass(pixels[x]);
            int end = x + 1;
            while (end < keyed->w && AlphaClass(pixels[end]) == kind) ++end;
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
            open = runs.size();
            runs.insert(runs.end(), row.begin(), row.end());
        }
        if (runs.size() > limit) return {};
    }
    return runs;
}

namespace {

// Gives a decoded picture its keyed pixels.
void SetPixels(Picture& picture, SDL_Surface* keyed, bool transparent) {
    picture.transparentPixels = transparent;
    picture.keyedPixels = keyed;
}

void CountFailure(const char* path) {
    ++State().loadFailures;
    std::fprintf(stderr, "kit: cannot load picture %s\n", path);
}

std::shared_ptr<Picture> LoadPictureNow(const std::string& resolved, const char* path) {
    SDL_Surface* argb = LoadArgbSurface(resolved);
    if (!argb) {
        CountFailure(path);
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->file = resolved;
    picture->width = argb->w;
    picture->height = argb->h;
    const bool transparent = ApplyColourKey(argb, CurrentColourKey());
    picture->runs = CutIntoRuns(argb);
    SetPixels(*picture, argb, transparent);
    return picture;
}

// Width and height from a PNG's header; false for any other file.
bool ReadPngSize(const std::string& resolved, int& width, int& height) {
    std::FILE* f = std::fopen(resolved.c_str(), "rb");
    if (!f) return false;
    unsigned char head[24] = {};
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n != sizeof head || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto word = [&](int at) {
        return (Uint32{head[at]} << 24) | (Uint32{head[at + 1]} << 16) | (Uint32{head[at + 2]} << 8) | head[at + 3];
    };
    if (word(16) == 0 || word(20) == 0 || word(16) > 65535 || word(20) > 65535) return false;
    width = static_cast<int>(word(16));
    height = static_cast<int>(word(20));
    return true;
}

void DecodeInBackground(std::string resolved, ColourKey key, std::shared_ptr<PictureDecode> decode) {
    {
        std::lock_guard lock(decode->mutex);
        if (decode->cancelled) {
            decode->finished = true;
            decode->done.notify_all();
            return;
        }
    }
    SDL_Surface* argb = LoadArgbSurface(resolved);
    const bool transparent = argb && ApplyColourKey(argb, key);
    std::vector<PictureRun> runs = argb ? CutIntoRuns(argb) : std::vector<PictureRun>{};
    std::lock_guard lock(decode->mutex);
    decode->failed = !argb;
    decode->keyed = argb;
    decode->transparent = transparent;
    decode->runs = std::move(runs);
    if (decode->cancelled) decode->FreeSurfaces();
    decode->finished = true;
    decode->done.notify_all();
}

// Pictures still being decoded, in the order they were loaded.
std::vector<std::shared_ptr<Picture>>& Decoding() {
    static std::vector<std::shared_ptr<Picture>> decoding;
    return decoding;
}

// PNG files, whose size the header gives, are decoded in the background;
// other formats at once.
std::shared_ptr<Picture> LoadPicture(const char* path) {
    if (!State().renderer || !path) {
        CountFailure(path ? path : "(null)");
        return nullptr;
    }
    const std::string resolved = LayeredPath(path);
    int width = 0, height = 0;
    if (!ReadPngSize(resolved, width, height)) {
        auto picture = LoadPictureNow(resolved, path);
        if (picture) {
            picture->gamePath = path;
        }
        return picture;
    }
    auto picture = std::make_shared<Picture>();
    picture->gamePath = path;
    picture->file = resolved;
    picture->width = width;
    picture->height = height;
    picture->decode = std::make_shared<PictureDecode>();
    RunInBackground([resolved, key = CurrentColourKey(), decode = picture->decode] {
        DecodeInBackground(resolved, key, decode);
    });
    Decoding().push_back(picture);
    return picture;
}

// Hands a decoded picture its pixels (waiting for the decode when wait).
// False while the decode still runs.
bool FinishPicture(Picture& picture, bool wait) {
    if (!picture.decode) return true;
    PictureDecode& decode = *picture.decode;
    std::unique_lock lock(decode.mutex);
    if (!decode.finished) {
        if (!wait) return false;
        decode.done.wait(lock, [&] { return decode.finished; });
    }
    if (!decode.failed && decode.keyed->w == picture.width && decode.keyed->h == picture.height) {
        picture.runs = std::move(decode.runs);
        SetPixels(picture, decode.keyed, decode.transparent);
        decode.keyed = nullptr;
    } else {
        ++State().loadFailures;
        std::fprintf(stderr, "kit: a picture file is broken\n");
    }
    decode.FreeSurfaces();
    lock.unlock();
    picture.decode.reset();
    return true;
}

}  // namespace

namespace {

ImageRecord* LookUp(ImageHandle image) {
    auto& images = Images();
    if (image < 0 || image >= static_cast<int>(images.size())) return nullptr;
    ImageRecord& record = images[static_cast<size_t>(image)];
    return record.picture ? &record : nullptr;
}

}  // namespace

ImageRecord* FindImage(ImageHandle image) {
    ImageRecord* record = LookUp(image);
    if (!record) return nullptr;
    FinishPicture(*record->picture, true);
    const Picture& picture = *record->picture;
    return picture.keyedPixels || picture.keyed ? record : nullptr;
}

namespace {

// Once the game has replaced pictures (a stage's or a boss's pictures are
// freed when the next area loads its own), what the draws kept for the last
// area (stretches, turns, premultiplied copies) is dropped, to be made again
// as the new area needs it.
void ForgetKeptDraws() {
    ForgetStretches();
    ForgetTurns();
    for (ImageRecord& record : Images()) {
        if (!record.picture) continue;
        SDL_FreeSurface(record.picture->premultiplied);
        record.picture->premultiplied = nullptr;
    }
}

// Gives the pages of freed memory back to the system: when pictures are
// freed, and again once the pictures loaded in their place are decoded, so
// that the decoders' own buffers go back too. The pictures were decoded on the worker threads,
// whose allocator arenas would otherwise keep what is freed in them for
// their own next allocations.
void ReturnFreedPages() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

void FinishDecodedPictures(int budgetMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    auto& decoding = Decoding();
    std::erase_if(decoding, [until](const std::shared_ptr<Picture>& picture) {
        if (!picture->decode) return true;  // already finished by a draw
        return std::chrono::steady_clock::now() < until && FinishPicture(*picture, false);
    });
    if (PicturesFreed) {
        PicturesFreed = false;
        ForgetKeptDraws();
        ReturnFreedPages();
        PagesToReturn = true;
    }
    if (decoding.empty() && PagesToReturn) {
        PagesToReturn = false;
        ReturnFreedPages();
    }
}

void ReloadLayeredPictures() {
    auto& images = Images();
    for (size_t i = 0; i < images.size(); ++i) {
        const std::shared_ptr<Picture> old = images[i].picture;
        if (!old || old->gamePath.empty() || LayeredPath(old->gamePath.c_str()) == old->file) continue;
        std::shared_ptr<Picture> fresh = LoadPicture(old->gamePath.c_str());
        // The cells cut from a picture stay where they are: a copy of another
        // size would misplace them, so it is not taken.
        if (!fresh || fresh->width != old->width || fresh->height != old->height) {
            std::fprintf(stderr, "kit: %s: the language's copy is not of the same size, not taken\n",
                         old->gamePath.c_str());
            continue;
        }
        for (size_t j = i; j < images.size(); ++j)
            if (images[j].picture == old) images[j].picture = fresh;
    }
}

void FreeAllImages() {
    Decoding().clear();
    Images().clear();
}

SDL_Texture* TextureOf(Picture& picture, bool transparent) {
    if (transparent || !picture.transparentPixels) {
        if (!picture.keyed && picture.keyedPixels) picture.keyed = TextureFromSurface(picture.keyedPixels);
        return picture.keyed;
    }
    if (!picture.opaque) {
        // Few pictures with transparent pixels are ever drawn opaque, so their
        // opaque pixels are not kept beside the keyed ones: they are read
        // from the file again the first time, and the texture keeps them.
        SDL_Surface* argb = LoadArgbSurface(picture.file);
        if (argb && argb->w == picture.width && argb->h == picture.height) {
            MakeOpaque(argb);
            picture.opaque = TextureFromSurface(argb);
        }
        SDL_FreeSurface(argb);
    }
    return picture.opaque;
}

void UpdatePicturePixels(Picture& picture, const SDL_Rect& rect, SDL_Surface* argb) {
    // From here on the textures alone hold the picture's pixels: they are made
    // before the pixels they are made from go.
    if (!TextureOf(picture, true) || !TextureOf(picture, false)) return;
    picture.runs.clear();  // the runs and pixels kept describe the pixels loaded, not these
    SDL_FreeSurface(picture.keyedPixels);
    picture.keyedPixels = nullptr;
    SDL_FreeSurface(picture.premultiplied);
    picture.premultiplied = nullptr;
    if (picture.renderTarget) {
        SDL_UpdateTexture(picture.keyed, &rect, argb->pixels, argb->pitch);
        return;
    }
    SDL_Surface* copy = SDL_DuplicateSurface(argb);
    if (!copy) return;
    MakeOpaque(copy);
    SDL_UpdateTexture(TextureOf(picture, false), &rect, copy->pixels, copy->pitch);
    if (picture.transparentPixels) {
        ApplyColourKey(copy, CurrentColourKey());
        SDL_UpdateTexture(picture.keyed, &rect, copy->pixels, copy->pitch);
    }
    SDL_FreeSurface(copy);
}

}  // namespace detail

using detail::State;

ImageHandle LoadImage(const char* path) {
    auto picture = detail::LoadPicture(path);
    if (!picture) return -1;
    return detail::AddImage(picture, SDL_Rect{0, 0, picture->width, picture->height});
}

int LoadImageGrid(const char* path, int count, int xCount, int yCount, int cellW, int cellH,
                  ImageHandle* handles) {
    if (!handles || count <= 0) return -1;
    for (int i = 0; i < count; ++i) handles[i] = -1;
    auto picture = detail::LoadPicture(path);
    if (!picture) return -1;
    if (xCount <= 0 || yCount <= 0 || cellW <= 0 || cellH <= 0) return -1;
    for (int i = 0; i < count && i < xCount * yCount; ++i) {
        SDL_Rect cell{(i % xCount) * cellW, (i / xCount) * cellH, cellW, cellH};
        handles[i] = detail::AddImage(picture, cell);
    }
    return 0;
}

ImageHandle LoadMask(const char* path) { return LoadImage(path); }

int GetImageSize(ImageHandle image, int* width, int* height) {
    detail::ImageRecord* record = detail::LookUp(image);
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
    // Starts opaque black, like a freshly cleared screen.
    SDL_Texture* previous = SDL_GetRenderTarget(s.renderer);
    SDL_SetRenderTarget(s.renderer, picture->keyed);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_SetRenderTarget(s.renderer, previous);
    return detail::AddImage(picture, SDL_Rect{0, 0, width, height});
}

int CaptureScreen(int x1, int y1, int x2, int y2, ImageHandle image) {
    detail::ImageRecord* record = detail::FindImage(image);
    if (!record) return -1;
    SDL_Rect screen{0, 0, State().screenW, State().screenH};
    SDL_Rect want{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    // Never more than the screen and the image can hold.
    want.w = std::min(want.w, record->source.w);
    want.h = std::min(want.h, record->source.h);
    SDL_Rect area;
    if (!SDL_IntersectRect(&want, &screen, &area)) return -1;
    SDL_Surface* pixels = detail::ReadBackBuffer(area);
    if (!pixels) return -1;
    SDL_Rect into{record->source.x + (area.x - want.x), record->source.y + (area.y - want.y), area.w,
                  area.h};
    detail::UpdatePicturePixels(*record->picture, into, pixels);
    SDL_FreeSurface(pixels);
    return 0;
}

void DeleteImage(ImageHandle image) {
    detail::ImageRecord* record = detail::FindImage(image);
    if (record) *record = detail::ImageRecord{};
}

}  // namespace kit
