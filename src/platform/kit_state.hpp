// Internal state shared by the kit's implementation files (not for game code).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kit.hpp"

namespace kit::detail {

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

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
    // The file the picture was read from (its opaque texture is made from it).
    std::string path;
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

struct DrawState {
    int blendMode = BlendNone;
    int blendParam = 255;
    int tintR = 255, tintG = 255, tintB = 255;
    bool bilinear = false;
};

struct KitState {
    HeadlessOptions headless;
    std::string dataDir;
    std::string saveDir;  // empty: the XDG folder
    int loadFailures = 0;

    bool windowed = false;
    std::string title = "frostline";
    int screenW = kScreenW;
    int screenH = kScreenH;

    WindowOptions windowOptions;
    bool vsyncActive = false;

    bool initialised = false;
    // Every mode draws the frame with SDL's software renderer into the same
    // 800 x 600 ARGB8888 back buffer; a window shows it by uploading it once a
    // frame into a streaming texture of the window's own renderer. The kit
    // never sets a clip, viewport or scale on that renderer: the direct draws,
    // which write into the back buffer themselves, rely on it.
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* backSurface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;      // texture path only
    SDL_Texture* windowTexture = nullptr;
    SDL_Texture* prescaledTexture = nullptr;     // the sharp scaling's whole-number step
    bool surfacePresent = false;                 // the window's surface shows the frame
    SDL_AudioDeviceID audioDevice = 0;

    // The back buffer's clear, put off: the parts of the screen still to be
    // filled black (see ClearLater).
    std::array<SDL_Rect, 8> clearLeft{};
    int clearLeftCount = 0;

    bool colourKeySet = false;
    std::uint8_t keyR = 0, keyG = 0, keyB = 0;
    DrawState draw;

    std::int64_t virtualMs = 1;   // headless clock (never 0: the frame pacer reads 0 as "no frame yet")
    std::int64_t mixedFrames = 0; // headless audio mixed so far, in stereo frames

    std::uint8_t scriptedKeys[256] = {};
    int scriptedPad = 0;
};

// The kit's one state, made on first use.
inline KitState& State() {
    static KitState state;
    return state;
}

// Image table access; nullptr for an unknown handle or a picture whose file
// turned out broken. Waits for the picture's decode when it is still running.
ImageRecord* FindImage(ImageHandle image);
// Hands over the pictures whose background decode has finished, for at most
// budgetMs (the rest wait for a later frame or their first draw).
void FinishDecodedPictures(int budgetMs);
void FreeAllImages();
// Replaces pixels of a picture from an ARGB8888 surface of the same size as rect.
void UpdatePicturePixels(Picture& picture, const SDL_Rect& rect, SDL_Surface* argb);

// Cuts a keyed ARGB8888 picture into runs (see Picture::runs); empty when
// cutting does not pay off.
std::vector<PictureRun> CutIntoRuns(SDL_Surface* keyed);

// The back buffer when drawing straight into it gives the pixels the
// renderer would draw (no render target), with everything the renderer still
// holds drawn first; nullptr otherwise.
// The put-off clear is done first too, unless the caller is about to cover
// its rectangle whole and says so with ClearCoveredBy afterwards.
SDL_Surface* DirectTarget(bool clearFirst = true);

// Clearing the back buffer is put off until something draws on it or reads
// it: a frame's first draws are usually opaque copies that cover the screen
// (a scrolling background), and a clear they cover need never be done. The
// clear is also what evicts the back buffer from the caches, since the fill
// bypasses them, so putting it off makes those copies faster too.
void ClearLater();
// Fills what is left of a put-off clear.
void ClearNow();
// The rectangle was just drawn over whole: no longer left to clear.
void ClearCoveredBy(const SDL_Rect& drawn);
// The renderer, about to draw on its target or read it: what is left of a
// put-off clear is done first.
SDL_Renderer* DrawingRenderer();

// How a blitter modulates the source: each channel times its value / 255.
struct Modulation {
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

// Which of the software renderer's blitters a blit uses: the blend mode and
// modulation of the source, and whether the generated blitter blends it even
// unmodulated (as it does for a nearest-neighbour copy scaled in place).
struct BlitMode {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Modulation modulation;
    bool generic = false;
};

// The blit mode the renderer would use for a draw at the current draw state.
BlitMode DrawStateBlitMode(bool transparent);

// Puts the part `from` of an ARGB8888 surface at (x, y) of another, clipped
// to it, with the arithmetic of the blitter the mode picks; false (nothing
// drawn) for blend modes the kit does not draw itself.
bool PutBlock(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const BlitMode& mode);

// The columns [begin, end) of one row of a block.
struct RowSpan {
    int begin, end;
};

// PutBlock of only the columns spans[r] of each row r of the block `from`.
bool PutSpans(const SDL_Surface* src, const RowSpan* spans, SDL_Rect from, SDL_Surface* dst, int x, int y,
              const BlitMode& mode);

// PutBlock of a picture's part; the whole picture, blended or added, only
// run by run (see Picture::runs).
bool PutPicture(const Picture& picture, const SDL_Rect& part, SDL_Surface* dst, int x, int y, const BlitMode& mode);

// Rows of count pixels put onto out (kit_blend_rows.cpp).
inline void CopyRow(const Uint32* in, Uint32* out, int count) {
    if (count >= 16) {
        std::memcpy(out, in, static_cast<size_t>(count) * sizeof(Uint32));
        return;
    }
    // A few pixels (a narrow picture's rows) cost less copied in place than
    // through a call.
    int i = 0;
    for (; i + 4 <= count; i += 4) std::memcpy(out + i, in + i, 4 * sizeof(Uint32));
    for (; i < count; ++i) out[i] = in[i];
}
void BlendRow(const Uint32* in, Uint32* out, int count);
// BlendRow of pixels whose alpha is 1..254, given premultiplied: each colour
// channel times alpha / 256, and alpha times 255 / 256, cut to whole numbers
// (the source's share of the alpha blitter's sum).
Uint32 PremultiplyPixel(Uint32 s);
void BlendPremultipliedRow(const Uint32* in, Uint32* out, int count);
void GenericBlendRow(const Uint32* in, Uint32* out, int count, const Modulation& m);
void AddRow(const Uint32* in, Uint32* out, int count, const Modulation& m);
void ModulateRow(const Uint32* in, Uint32* out, int count, const Modulation& m);

// Stretches the part of src to the w x h block at the top left of dst,
// bilinear, exactly as the renderer does (each row read backwards when
// mirrored, as the renderer's flip of the stretch); false on failure.
bool StretchLinear(SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int w, int h, bool mirrored = false);

// The part of a picture stretched to w x h, nearest or bilinear (and then
// mirrored, bilinear only), as the renderer stretches it, in a surface the
// caller must not free (nullptr on failure), valid until the next stretch. It
// is kept for the next draws of the same part at the same size, unless `keep`
// is false (one kept before is still found).
const SDL_Surface* StretchedPart(const Picture& picture, const SDL_Rect& part, int w, int h, bool bilinear,
                                 bool keep = true, bool mirrored = false);

// Frees every kept stretch and turned picture.
void ForgetStretches();
void ForgetTurns();

// An unturned, unmirrored draw of a picture's part to the rectangle dst
// (scaled when its size differs from the part's) at the current draw state,
// straight into the back buffer as the renderer's copy would draw it; false
// (nothing drawn) when the renderer must draw it.
bool DrawCopyDirect(const Picture& picture, bool transparent, const SDL_Rect& part, const SDL_FRect& dst);

// A keyed draw turned by degrees about its centre, scaled to the rectangle
// drawn and mirrored, at the current draw state, done as the software
// renderer does it but straight into the back buffer; false (nothing drawn)
// when that cannot be done exactly here and the renderer must draw it.
bool DrawTurnedDirect(const ImageRecord& record, const SDL_FRect& drawn, double degrees, bool mirrored);

// Applies the current blend mode, tint and filter to a texture before a copy.
void ApplyDrawState(SDL_Texture* texture, bool transparent);
// Reads a rectangle of the back buffer as a new ARGB8888 surface (nullptr on failure).
SDL_Surface* ReadBackBuffer(const SDL_Rect& rect);

// Text and debug log.
bool InitText();
// Draws an already formatted Shift-JIS string with the current draw state.
int DrawSjisText(float x, float y, Colour colour, FontHandle font, const std::string& sjis);
std::string FormatText(const char* format, va_list args);
void EndText();
void DrawDebugOverlay();
void ForgetDebugFont();  // the overlay font goes with the fonts at shutdown

// Background decoding (music, pictures). Every job handed over is run, also
// when the kit shuts down; StopBackgroundWork returns once all have finished.
void RunInBackground(std::function<void()> job);
void StopBackgroundWork();

// Sound.
std::mutex& AudioMutex();
void FreeAllSounds();
void MixHeadlessUntilNow();
void ClearMixedAudio();
bool WriteMixedAudioWav(const std::string& path);

// Presentation: vsync, scaling and full screen follow the window and its display.
void FitPresentation();
void ToggleFullScreen();
// Where the picture lands in a window of this many pixels (kit_present.cpp).
SDL_Rect ShownRect(int windowW, int windowH);
// Chooses the present path and makes what it needs; false on failure.
bool OpenPresentation();
void ClosePresentation();
// Shows the finished back buffer in the window.
void ShowInWindow();

// Input.
int GameScanCode(SDL_Scancode code);  // the game's scan code of an SDL key, 0 if it has none
void OpenControllers();
void HandleControllerEvent(const SDL_Event& event);
void CloseControllers();

void FreeAllFiles();

}  // namespace kit::detail
