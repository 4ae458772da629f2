// Pictures inside the kit: the decoded picture, its runs and textures, the
// handles' table (internal).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/kit.hpp"

namespace kit::detail {

// A rectangle of a picture whose pixels are all opaque or all partly transparent.
struct PictureRun {
    SDL_Rect rect;
    bool opaque;
};

// One decoded picture: its pixels with the colour key turned into transparent
// pixels (`keyedPixels`), which the kit's own draws read, and the renderer's
// textures, made only when a draw goes through the renderer. `keyed` is the
// texture of the keyed pixels; `opaque`, which shows every pixel with full
// alpha, is made only for a picture with transparent pixels (otherwise
// `keyed` serves both). An off-screen image (a render target) has only its
// `keyed` texture.
//
// A picture file is decoded on a background thread and handed over on the
// frame thread once the decode is done (at a present, or at once when the
// picture is first drawn); until then it has no pixels.
struct PictureDecode;
std::uint64_t NewPictureSerial();
struct Picture {
    // Tells this picture from every other one made in this run, also from one
    // made later in the same memory: what the kit keeps of a picture (its
    // stretches and turns) is kept by serial.
    const std::uint64_t serial = NewPictureSerial();
    // The game path a picture file was loaded by, and the file that was read
    // for it (the language's copy or the base file; the opaque texture of a
    // picture with transparent pixels is made from it); empty for off-screen images.
    std::string gamePath;
    std::string file;
    SDL_Texture* keyed = nullptr;
    SDL_Texture* opaque = nullptr;
    int width = 0;
    int height = 0;
    bool renderTarget = false;
    bool transparentPixels = false;  // the keyed pixels differ from the opaque ones
    std::shared_ptr<PictureDecode> decode;  // while the file is being decoded
    // The whole picture with the colour key applied, cut into rectangles: an
    // unscaled keyed draw of the whole picture at the plain draw state copies
    // the opaque ones, blends the partly transparent ones and skips the rest,
    // which draws the same pixels as blending the whole picture at a fraction
    // of the work. Empty when the picture has too many small runs for that
    // to pay off, and emptied when a screen capture writes into the picture.
    std::vector<PictureRun> runs;
    // The keyed pixels (ARGB8888), kept for the kit's own blending and
    // turning; null for off-screen images and once a screen capture has
    // written into the picture (its textures then hold its pixels).
    SDL_Surface* keyedPixels = nullptr;
    // The partly transparent runs' pixels premultiplied (PremultiplyPixel),
    // the rest clear: made the first time the whole picture is blended at the
    // plain draw state, and dropped with keyedPixels.
    mutable SDL_Surface* premultiplied = nullptr;
    ~Picture();
};

// The texture a draw through the renderer uses (keyed when transparent),
// made on first use; nullptr when it cannot be made.
SDL_Texture* TextureOf(Picture& picture, bool transparent);

// A handle: a picture and the rectangle of it the handle shows (grid cells
// share one picture).
struct ImageRecord {
    std::shared_ptr<Picture> picture;
    SDL_Rect source{};
};

// Image table access; nullptr for an unknown handle or a picture whose file
// turned out broken. Waits for the picture's decode when it is still running.
ImageRecord* FindImage(ImageHandle image);
// Hands over the pictures whose background decode has finished, for at most
// budgetMs (the rest wait for a later frame or their first draw).
void FinishDecodedPictures(int budgetMs);
void FreeAllImages();
// Reads again every picture loaded from a file whose file the current
// language changes, keeping its handles.
void ReloadLayeredPictures();
// Replaces pixels of a picture from an ARGB8888 surface of the same size as rect.
void UpdatePicturePixels(Picture& picture, const SDL_Rect& rect, SDL_Surface* argb);

// Cuts a keyed ARGB8888 picture into runs (see Picture::runs); empty when
// cutting does not pay off.
std::vector<PictureRun> CutIntoRuns(SDL_Surface* keyed);

}  // namespace kit::detail
