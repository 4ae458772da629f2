// The kit's shortcuts draw exactly what the renderer's general path draws:
// unturned, unscaled rotated draws as plain copies, keyed pictures copied run
// by run, and draws that miss the screen skipped.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "headless_fixture.hpp"
#include "platform/draw/kit_back_buffer.hpp"
#include "platform/draw/kit_direct_draw.hpp"
#include "platform/draw/kit_pictures.hpp"
#include "platform/kit_state.hpp"

namespace {

using kit::detail::State;

// Every pixel of the back buffer as 0xAARRGGBB.
std::vector<Uint32> Screen() {
    // ReadBackBuffer hands over a surface that is freed here. If it gives none, the pixels
    // returned are all zero.
    SDL_Surface* s = kit::detail::ReadBackBuffer(SDL_Rect{0, 0, 800, 600});
    std::vector<Uint32> pixels(800 * 600);
    if (s != nullptr) {
        for (int y = 0; y < 600; ++y) {
            // Copied row by row, since the surface's pitch may be wider than 800 pixels while the
            // vector is packed.
            std::memcpy(&pixels[static_cast<size_t>(y) * 800],
                        static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, 800 * 4);
        }
        SDL_FreeSurface(s);
    }
    return pixels;
}

// Where two screens first differ, for a failure message; empty when they are the same.
std::string FirstDifference(const std::vector<Uint32>& got, const std::vector<Uint32>& want) {
    // Only the length both have is compared, and a difference in size is reported after it. Index
    // 1605 is reported as (5, 2), since the rows are 800 pixels wide.
    for (size_t i = 0; i < got.size() && i < want.size(); ++i) {
        if (got[i] != want[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "(%zu, %zu): %08X instead of %08X", i % 800, i / 800, got[i], want[i]);
            return text;
        }
    }
    return got.size() == want.size() ? "" : "sizes differ";
}

// A busy background, the same every time.
void DrawBackdrop() {
    // The stripes must not depend on the state the last case left, so blending and tint are reset
    // first. A caller that wants its own state must therefore set it after this call.
    kit::SetBlendMode(kit::BlendNone, 0);
    kit::SetDrawTint(255, 255, 255);
    for (int i = 0; i < 40; ++i) {
        // Forty stripes of 20 pixels span the 800 columns. The factors keep the channels in range:
        // the last stripe, i = 39, has red 234, green 60 and blue 1443 % 256 = 163.
        kit::DrawRect(i * 20, 0, i * 20 + 20, 600, kit::MakeColour(i * 6, 255 - i * 5, (i * 37) % 256), true);
    }
}

// The general path of the renderer, as the kit used it for every draw.
void DrawReference(kit::ImageHandle image, float x, float y, bool transparent, bool turned) {
    // Goes past the kit's draw functions to its image record, then gives the texture the kit's
    // current blend state and hands it to SDL. Blend mode and tint must thus be set through the
    // kit before this call.
    const kit::detail::ImageRecord* record = kit::detail::FindImage(image);
    // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
    // and compares a screen without the reference draw.
    ASSERT_NE(record, nullptr);
    SDL_Texture* texture = kit::detail::TextureOf(*record->picture, transparent);
    kit::detail::ApplyDrawState(texture, transparent);
    // The destination has the size of the source rectangle, so nothing is scaled. For a grid cell
    // that is the cell's size and not the whole picture's.
    const SDL_FRect dst{x, y, static_cast<float>(record->source.w), static_cast<float>(record->source.h)};
    if (turned) {
        // Angle 0 turns nothing, but the call still goes through SDL's turned copy, which is the
        // reference for DrawImageRotatedF.
        SDL_RenderCopyExF(State().renderer, texture, &record->source, &dst, 0.0, nullptr, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(State().renderer, texture, &record->source, &dst);
    }
}

// The mode and param go to SetBlendMode as they stand. The tint is used for red and green while
// blue stays at 255, so a mix-up of channels would show.
struct DrawCase {
    const char* name;
    float x, y;
    int mode, param;
    int tint;
    bool transparent;
};

}  // namespace

TEST_F(HeadlessKit, ShortcutsDrawThePixelsOfTheGeneralPath) {
    // A frame-like picture: opaque border, key-coloured hole, a partly
    // transparent band (every alpha from 1 to 254) and a speckled corner,
    // large enough that its runs stay within the kit's bound of one per 512
    // pixels; and a small odd-sized sprite.
    auto frame = MakePicture(Path("frame.png"), 256, 192, [](int x, int y) -> std::uint32_t {
        // 0xEA7A62 is 234, 122, 98, the colour the fixture sets as transparent. The hole is opaque
        // in the file and is cut out by its colour alone.
        if (x >= 16 && x < 80 && y >= 12 && y < 60) return 0xFFEA7A62u;
        if (y >= 64) {
            const auto alpha = static_cast<std::uint32_t>(1 + (x * 7 + y) % 254);
            return alpha << 24 | static_cast<std::uint32_t>((x * 3 & 255) << 16 | (y * 5 & 255) << 8 | ((x + y) & 255));
        }
        // Clear pixels of a second kind, by alpha and not by colour. In this corner they alternate
        // with solid ones within a row, which makes very short runs.
        if (x < 8 && y < 8 && (x + y) % 3 == 0) return 0x00000000u;
        // Red passes 255 from x = 128 on, but the extra bit falls into an alpha that is already
        // full. At x = 200, 400 is 0x190, so red is 0x90 and alpha stays 0xFF.
        return 0xFF000000u | static_cast<std::uint32_t>(x * 2 << 16 | y * 3 << 8 | (x ^ y));
    });
    auto sprite = MakePicture(Path("sprite.png"), 7, 5, [](int x, int y) -> std::uint32_t {
        return (x + y) % 4 == 0 ? 0xFFEA7A62u : 0xC0000000u | static_cast<std::uint32_t>(x * 30 << 16 | y * 40);
    });
    // A picture with no transparent pixel, like a background.
    auto solid = MakePicture(Path("solid.png"), 64, 48, [](int x, int y) -> std::uint32_t {
        return 0xFF000000u | static_cast<std::uint32_t>(x * 4 << 16 | y * 5 << 8 | (x * y & 255));
    });
    ASSERT_GE(frame, 0);
    ASSERT_GE(sprite, 0);
    ASSERT_GE(solid, 0);
    // Without runs the picture would not be drawn run by run, and the comparisons below would pass
    // without trying that shortcut.
    ASSERT_FALSE(kit::detail::FindImage(frame)->picture->runs.empty()) << "the frame picture is cut into runs";
    kit::ImageHandle quarters[4] = {-1, -1, -1, -1};
    // Loads the same file as four cells of 128 x 96. The last cell starts at (128, 96), so a draw
    // that forgot the cell's offset in its picture would show the wrong pixels. It lies wholly in
    // the partly transparent band.
    ASSERT_EQ(kit::LoadImageGrid(Path("frame.png").c_str(), 4, 2, 2, 128, 96, quarters), 0);

    // Fractional places test that the kit rounds as the renderer does, also below zero, and places
    // over an edge test the clipping. The parameters include 255 and 300, at and past the end of
    // the alpha range.
    const DrawCase cases[] = {
        {"whole pixels", 10, 10, kit::BlendNone, 0, 255, true},
        {"fractions", 10.5f, 20.75f, kit::BlendNone, 0, 255, true},
        {"left of and above the screen", -0.5f, -30.6f, kit::BlendNone, 0, 255, true},
        {"past the right and bottom edges", 750.4f, 560.9f, kit::BlendNone, 0, 255, true},
        {"opaque", 33.3f, 44.4f, kit::BlendNone, 0, 255, false},
        {"alpha", 12.2f, 5, kit::BlendAlpha, 100, 255, true},
        {"additive", 12, 5.5f, kit::BlendAdd, 200, 255, true},
        {"additive past full", 12.9f, 5, kit::BlendAdd, 300, 255, true},
        {"alpha at full", 7, 8.5f, kit::BlendAlpha, 255, 255, true},
        {"additive, tinted", 12, 5.5f, kit::BlendAdd, 90, 200, true},
        {"tinted", 3, 4, kit::BlendNone, 0, 128, true},
        {"opaque, tinted", 20.5f, 30, kit::BlendNone, 0, 140, false},
        {"opaque, alpha", 20, 30.5f, kit::BlendAlpha, 120, 255, false},
        {"opaque, additive, tinted", 20, 30, kit::BlendAdd, 77, 200, false},
    };
    for (const DrawCase& c : cases) {
        for (kit::ImageHandle image : {frame, sprite, quarters[3], solid}) {
            int w = 0, h = 0;
            kit::GetImageSize(image, &w, &h);
            // Called after each backdrop, because DrawBackdrop puts the blend mode and tint back
            // to plain.
            auto setState = [&] {
                kit::SetBlendMode(c.mode, c.param);
                kit::SetDrawTint(c.tint, c.tint, 255);
            };
            // Reference: the renderer's own copy and its turned copy at angle 0.
            DrawBackdrop();
            setState();
            DrawReference(image, c.x, c.y, c.transparent, false);
            const auto copied = Screen();
            DrawBackdrop();
            setState();
            DrawReference(image, c.x, c.y, c.transparent, true);
            const auto turned = Screen();
            // The two references are first checked against each other. If they agree, a failure
            // further down comes from the kit's draw and not from a difference between SDL's own
            // two paths.
            EXPECT_EQ(FirstDifference(turned, copied), "") << c.name << ": the renderer's copy and turned copy";

            DrawBackdrop();
            setState();
            kit::DrawImageF(c.x, c.y, image, c.transparent);
            EXPECT_EQ(FirstDifference(Screen(), copied), "") << c.name << ": DrawImageF, image " << image;

            DrawBackdrop();
            setState();
            // This call takes the centre and DrawImageF the top left corner, so half the size is
            // added. The 7-pixel sprite at x = 10 is centred on 13.5 and covers the same pixels.
            kit::DrawImageRotatedF(c.x + w / 2.0f, c.y + h / 2.0f, 1.0, 0.0, image, c.transparent);
            EXPECT_EQ(FirstDifference(Screen(), turned), "") << c.name << ": DrawImageRotatedF, image " << image;
        }
    }
    kit::SetBlendMode(kit::BlendNone, 0);
    kit::SetDrawTint(255, 255, 255);
}

// A skipped draw must still report success, and the places sit right at the edges, where a test
// that is off by one pixel would go wrong.
TEST_F(HeadlessKit, DrawsOffTheScreenChangeNothing) {
    auto pic = MakePicture(Path("pic.png"), 20, 10, [](int, int) { return 0xFF808080u; });
    ASSERT_GE(pic, 0);
    DrawBackdrop();
    const auto before = Screen();
    // The picture is 20 x 10, so at x = -20 its last column is -1, just left of the screen. The
    // next three draws likewise touch the right, top and bottom edges from outside.
    EXPECT_EQ(kit::DrawImage(-20, 0, pic, true), 0);
    EXPECT_EQ(kit::DrawImageF(800, 10, pic, false), 0);
    EXPECT_EQ(kit::DrawImageF(10.5f, -10, pic, true), 0);
    EXPECT_EQ(kit::DrawImagePart(0, 600, 0, 0, 5, 5, pic, true), 0);
    // Turned, the picture reaches at most half its diagonal from the centre, about 11.2 pixels.
    // From x = -20 it thus ends near -8.8. At scale 2 the reach is 22.4, so the draw centred on y
    // = 640 stays below row 600.
    EXPECT_EQ(kit::DrawImageRotatedF(-20, 300, 1.0, 0.7, pic, true), 0);
    EXPECT_EQ(kit::DrawImageRotatedF(400, 640, 2.0, 0.3, pic, true), 0);
    EXPECT_EQ(Screen(), before);
    // Just inside, a corner still shows.
    kit::DrawImageRotatedF(-9, 300, 1.0, 0.0, pic, true);
    // Centred on -9 the 20 pixels run from -19 up to 1, so only column 0 is on the screen. The
    // picture is one flat grey, so the pixel read there can be given exactly.
    EXPECT_EQ(kit::ReadScreenPixel(0, 300), 0x808080u);
    // An unknown handle still fails.
    EXPECT_EQ(kit::DrawImageF(-500, -500, 12345, true), -1);
}

TEST_F(HeadlessKit, RunsBlendEveryAlphaAsTheRendererDoes) {
    // Every alpha from 0 to 255 along x, colours along y, over a backdrop of
    // every channel value; drawn twice so the second blend meets destination
    // alphas other than 255.
    auto ramp = MakePicture(Path("ramp.png"), 256, 256, [](int x, int y) -> std::uint32_t {
        // The alpha is x itself, so a row holds all 256 values once, while red rises and green
        // falls with y.
        return static_cast<std::uint32_t>(x) << 24 | static_cast<std::uint32_t>(y) << 16 |
               static_cast<std::uint32_t>(255 - y) << 8 | static_cast<std::uint32_t>((x * 7 + y) & 255);
    });
    auto backdrop = MakePicture(Path("backdrop.png"), 800, 600, [](int x, int y) -> std::uint32_t {
        return 0xFF000000u | static_cast<std::uint32_t>((x + y) & 255) << 16 |
               static_cast<std::uint32_t>((x * 3 + y * 5) & 255) << 8 | static_cast<std::uint32_t>((y * 2 + x / 3) & 255);
    });
    ASSERT_GE(ramp, 0);
    ASSERT_GE(backdrop, 0);
    // Makes sure the kit's draws below go by runs, which is the path under test here.
    ASSERT_FALSE(kit::detail::FindImage(ramp)->picture->runs.empty());
    // The places are a whole pixel in the corner, a fraction, one that crosses the right edge (620
    // + 256 is 876) and one that crosses the left and bottom edges.
    const float places[][2] = {{0, 0}, {300.25f, 100}, {620, 400.5f}, {-100, 500}};
    for (const auto& at : places) {
        kit::DrawImage(0, 0, backdrop, false);
        DrawReference(ramp, at[0], at[1], true, false);
        // The shift of 37 and 11 lays the second copy over the first with another alpha at each
        // shared pixel, so it blends onto pixels that are already a blend.
        DrawReference(ramp, at[0] + 37, at[1] + 11, true, false);
        const auto want = Screen();
        // The opaque backdrop fills all 800 x 600 pixels, so it wipes the reference draws and the
        // kit starts from the same screen.
        kit::DrawImage(0, 0, backdrop, false);
        kit::DrawImageF(at[0], at[1], ramp, true);
        kit::DrawImageF(at[0] + 37, at[1] + 11, ramp, true);
        EXPECT_EQ(FirstDifference(Screen(), want), "") << "at " << at[0] << ", " << at[1];
    }
}

namespace {

Uint32* PixelOf(SDL_Surface* s, int x, int y) {
    // The pitch is in bytes, so the row is found on a byte pointer and x is added only after the
    // cast to whole pixels. There is no bounds check: x and y must lie inside the surface.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch) + x;
}

// A 256 x 256 source with alpha along x (but for every third row) and channel
// values along y.
SDL_Surface* AlphaRamp() {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    // The loop also tests src, so a surface that could not be made comes back as null for the
    // caller to check.
    for (int y = 0; src && y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Every third row has long solid and clear runs, which fill whole registers.
            const int alpha = y % 3 != 2 ? x : x < 100 ? 255 : x < 200 ? 0 : x;
            *PixelOf(src, x, y) = static_cast<Uint32>(alpha) << 24 | static_cast<Uint32>(y) << 16 |
                                  static_cast<Uint32>(255 - y) << 8 | static_cast<Uint32>((y * 3) & 255);
        }
    }
    return src;
}

// Fills a destination with every channel value and alpha, shifted per pass.
void FillDestination(SDL_Surface* d, int shift) {
    for (int y = 0; y < d->h; ++y) {
        for (int x = 0; x < d->w; ++x) {
            // Both x and y wrap at 256. With shift 15 and x = 250, v is 265 & 255 = 9, which gives
            // red 9, green 83 and blue 246. The alpha comes from the row, so the channel values
            // and alphas meet in many pairs.
            const Uint32 v = static_cast<Uint32>((x + shift) & 255);
            *PixelOf(d, x, y) = static_cast<Uint32>((y + shift) & 255) << 24 | v << 16 | (v ^ 0x5A) << 8 | (255 - v);
        }
    }
}

// The mode holds the SDL blend mode, the modulation, and the flag that asks for the generated
// blitter's arithmetic.
struct BlockCase {
    const char* name;
    kit::detail::BlitMode mode;
};

// The renderer's blit of src onto dst at x with the mode: a plain blit, or
// for the generic mode one through the scaling blitter at the same size,
// which picks the generated blitters (on a copy: the choice sticks to the
// surface).
void BlitAsTheRenderer(SDL_Surface* src, const SDL_Rect& part, SDL_Surface* dst, int x,
                       const kit::detail::BlitMode& mode) {
    SDL_Surface* source = SDL_DuplicateSurface(src);
    ASSERT_NE(source, nullptr);
    SDL_SetSurfaceBlendMode(source, mode.blend);
    SDL_SetSurfaceAlphaMod(source, mode.modulation.a);
    SDL_SetSurfaceColorMod(source, mode.modulation.r, mode.modulation.g, mode.modulation.b);
    // Local copies, because SDL takes these as rectangles it may change: SDL_BlitSurface writes
    // the clipped result back into the destination one.
    SDL_Rect from = part;
    SDL_Rect where{x, 0, part.w, part.h};
    if (mode.generic) {
        // SDL's lower blit does no clipping, so the part must fit in both surfaces. Here 256
        // columns placed at x = 3 end at 259, inside the 260 of the destination.
        SDL_LowerBlitScaled(source, &from, dst, &where);
    } else {
        SDL_BlitSurface(source, &from, dst, &where);
    }
    SDL_FreeSurface(source);
}

}  // namespace

TEST(DirectDraw, BlocksMatchTheBlitterForEveryAlphaSourceAndDestination) {
    // The destination is wider than the ramp, so every source alpha lands on
    // it at an offset that is not a multiple of four pixels.
    SDL_Surface* src = AlphaRamp();
    // The four columns more than the ramp leave a margin that the draw must not touch. The
    // comparison covers all 260 columns, so a write before column 3 or past the end of the block
    // would be found.
    SDL_Surface* viaBlitter = SDL_CreateRGBSurfaceWithFormat(0, 260, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* viaKit = SDL_CreateRGBSurfaceWithFormat(0, 260, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && viaBlitter && viaKit);
    using kit::detail::BlitMode;
    // The modulation is red, green, blue, alpha. Alpha 0, 1 and 254 stand beside full alpha to try
    // the ends of the range, where a rounding difference or a wrong shortcut is likely to show.
    const BlockCase cases[] = {
        {"copy", BlitMode{SDL_BLENDMODE_NONE, {}, false}},
        {"copy, tinted", BlitMode{SDL_BLENDMODE_NONE, {200, 17, 255, 255}, false}},
        {"blend", BlitMode{SDL_BLENDMODE_BLEND, {}, false}},
        {"blend, generated blitter", BlitMode{SDL_BLENDMODE_BLEND, {}, true}},
        {"blend, alpha 100", BlitMode{SDL_BLENDMODE_BLEND, {255, 255, 255, 100}, false}},
        {"blend, tinted", BlitMode{SDL_BLENDMODE_BLEND, {128, 255, 3, 255}, false}},
        {"blend, tinted, alpha 1, generated", BlitMode{SDL_BLENDMODE_BLEND, {90, 91, 92, 1}, true}},
        {"add", BlitMode{SDL_BLENDMODE_ADD, {}, false}},
        {"add, alpha 100", BlitMode{SDL_BLENDMODE_ADD, {255, 255, 255, 100}, false}},
        {"add, alpha 1", BlitMode{SDL_BLENDMODE_ADD, {255, 255, 255, 1}, false}},
        {"add, alpha 0", BlitMode{SDL_BLENDMODE_ADD, {255, 255, 255, 0}, false}},
        {"add, alpha 254, tinted", BlitMode{SDL_BLENDMODE_ADD, {10, 254, 127, 254}, false}},
    };
    // Whole rows, and rows whose last pixels fall outside whole registers.
    const SDL_Rect parts[] = {{0, 0, 256, 256}, {2, 0, 253, 256}};
    for (const BlockCase& c : cases) {
        // Steps of 15 from 0 to 255 make 18 passes, and the two parts take turns: shift 0 draws
        // the full width, shift 15 the narrow one, and so on, nine passes each.
        for (int shift = 0; shift < 256; shift += 15) {
            const SDL_Rect& part = parts[shift / 15 % 2];
            FillDestination(viaBlitter, shift);
            FillDestination(viaKit, shift);
            // Both ways put the block at x = 3, y = 0, on destinations that were just filled
            // alike. Blending reads what lies under it, so the fills must be repeated for each
            // mode and shift.
            BlitAsTheRenderer(src, part, viaBlitter, 3, c.mode);
            // PutBlock must return true for all the listed modes. The test stops if it does not,
            // since there would be nothing to compare.
            ASSERT_TRUE(kit::detail::PutBlock(src, part, viaKit, 3, 0, c.mode));
            // Ends both pixel loops at the first difference, so a broken mode reports one pixel
            // per pass and not thousands.
            bool same = true;
            for (int y = 0; y < 256 && same; ++y) {
                for (int x = 0; x < 260 && same; ++x) {
                    same = *PixelOf(viaBlitter, x, y) == *PixelOf(viaKit, x, y);
                    EXPECT_TRUE(same) << c.name << ", width " << part.w << ", shift " << shift << " at (" << x << ", " << y << "): " << std::hex
                                      << *PixelOf(viaKit, x, y) << " instead of " << *PixelOf(viaBlitter, x, y);
                }
            }
        }
    }
    for (SDL_Surface* s : {src, viaBlitter, viaKit}) SDL_FreeSurface(s);
}

namespace {

// The renderer's own turned copy, as the kit drew every turned picture.
void DrawReferenceTurned(kit::ImageHandle image, float cx, float cy, double scale, double angle, bool mirrored,
                         bool transparent) {
    const kit::detail::ImageRecord* record = kit::detail::FindImage(image);
    ASSERT_NE(record, nullptr);
    SDL_Texture* texture = kit::detail::TextureOf(*record->picture, transparent);
    kit::detail::ApplyDrawState(texture, transparent);
    // The scale applies to the source rectangle, so a cell grows by its own size. The destination
    // is then built around the centre: 41 pixels at scale 2 and cx = 100 give a width of 82
    // starting at 59.
    const float w = static_cast<float>(record->source.w * scale), h = static_cast<float>(record->source.h * scale);
    const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    // The kit's angles are in radians and SDL's in degrees. With no centre point given, SDL turns
    // the picture about the middle of the destination, which is (cx, cy).
    SDL_RenderCopyExF(State().renderer, texture, &record->source, &dst, angle * 180.0 / M_PI, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// The centre, scale and angle are those of DrawImageRotatedF, with the angle in radians. Any sign
// and more than a whole turn are allowed.
struct TurnCase {
    const char* name;
    float cx, cy;
    double scale, angle;
    bool mirrored, bilinear;
    int mode, param, tint;
    bool transparent;
};

}  // namespace

TEST_F(HeadlessKit, TurnedDrawsMatchTheRenderersTurnedCopy) {
    // A sprite with clear, partly transparent and key-coloured pixels, and a
    // sheet whose cells are parts of one picture.
    auto pixel = [](int x, int y) -> std::uint32_t {
        // One pixel in eleven has the key colour, spread so that a turned row keeps crossing
        // between kept and dropped pixels.
        if ((x * 3 + y) % 11 == 0) return 0xFFEA7A62u;
        const std::uint32_t alpha = (x + y) % 5 == 0 ? 0x60u : (x * y) % 7 == 0 ? 0x00u : 0xFFu;
        return alpha << 24 | static_cast<std::uint32_t>(x * 6 << 16 | y * 7 << 8 | ((x ^ y) * 5 & 255));
    };
    auto sprite = MakePicture(Path("sprite.png"), 41, 30, pixel);
    // Full alpha is forced on the same pattern. The key-coloured pixels keep their colour, so in
    // this picture a transparent draw can drop pixels only by the key.
    auto solid = MakePicture(Path("solid.png"), 33, 20, [&](int x, int y) { return 0xFF000000u | pixel(x, y); });
    WritePicture(Path("sheet.png"), 64, 32, pixel);
    kit::ImageHandle cells[4] = {-1, -1, -1, -1};
    // Four cells of 32 x 16. The test draws the first and the last, which starts at (32, 16), so
    // the trace back into the source has to respect the cell's offset.
    ASSERT_EQ(kit::LoadImageGrid(Path("sheet.png").c_str(), 4, 2, 2, 32, 16, cells), 0);
    ASSERT_GE(sprite, 0);

    // Degrees to radians, so that the cases near a quarter or half turn can be written in degrees.
    const double kTurn = M_PI / 180.0;
    // The angles cover none, whole, quarter and half turns, small and steep ones, and some a hair
    // off these, where a shortcut for the exact angle must not be taken wrongly. They are mixed
    // with scale, mirroring, filtering, blending and draws over the edges.
    const TurnCase cases[] = {
        {"mirrored only", 200, 150, 1.0, 0.0, true, false, kit::BlendNone, 0, 255, true},
        {"mirrored, filtered", 200.5f, 150.25f, 1.0, 0.0, true, true, kit::BlendNone, 0, 255, true},
        {"shrunk, unturned", 545, 545, 0.9, 0.0, false, false, kit::BlendNone, 0, 255, true},
        {"a whole turn, grown", 345.5f, 245, 1.4, 2 * M_PI, false, true, kit::BlendAdd, 90, 255, true},
        {"quarter turn", 300, 200, 1.0, 90 * kTurn, false, false, kit::BlendNone, 0, 255, true},
        {"half turn, mirrored", 300, 200, 1.0, M_PI, true, false, kit::BlendNone, 0, 255, true},
        {"three quarters, scaled", 301.3f, 199.6f, 1.5, 270 * kTurn, false, true, kit::BlendNone, 0, 255, true},
        {"small angle, nearest", 400, 300, 1.0, 0.3, false, false, kit::BlendNone, 0, 255, true},
        {"small angle, filtered", 400.7f, 300.2f, 1.0, 0.3, false, true, kit::BlendNone, 0, 255, true},
        {"spray: shrunk, additive", 123.4f, 456.7f, 0.33, 1.1, true, true, kit::BlendAdd, 100, 255, true},
        {"grown, additive, faded", 600.1f, 100.9f, 1.7, -2.2, false, true, kit::BlendAdd, 37, 255, true},
        {"alpha blend, tinted", 500, 500, 0.9, 4.0, false, true, kit::BlendAlpha, 180, 128, true},
        {"negative alpha parameter", 250, 250, 1.2, 0.8, false, true, kit::BlendAdd, -20, 255, true},
        {"across the left edge", 3.5f, 300, 1.3, 0.7, true, true, kit::BlendAdd, 200, 255, true},
        {"across the top left corner", -4.2f, -6.8f, 2.0, 5.5, false, true, kit::BlendAlpha, 255, 255, true},
        {"across the bottom right", 797.6f, 598.3f, 0.8, 2.9, true, false, kit::BlendNone, 0, 200, true},
        {"tiny", 100, 100, 0.05, 0.4, false, true, kit::BlendAdd, 255, 255, true},
        {"opaque (renderer path)", 350, 250, 1.1, 0.5, false, true, kit::BlendAdd, 150, 255, false},
        {"grown in place, nearest", 400, 300, 1.6, 0.0, false, false, kit::BlendNone, 0, 255, true},
        {"shrunk across the left edge, nearest", 5, 300, 0.7, 0.0, false, false, kit::BlendNone, 0, 255, true},
        {"grown across the bottom, nearest, added", 400, 590, 1.5, 0.0, false, false, kit::BlendAdd, 140, 255, true},
        {"grown, filtered, alpha, tinted", 300.6f, 300.3f, 1.3, 0.0, false, true, kit::BlendAlpha, 150, 128, true},
        {"shrunk in place, back a whole turn, tinted", 200, 200, 0.6, -2 * M_PI, false, false, kit::BlendNone, 0, 90,
         true},
        {"opaque, grown, nearest", 420, 310, 1.7, 0.0, false, false, kit::BlendNone, 0, 255, false},
        {"opaque, grown, filtered, tinted, across the top", 420, 3, 1.7, 0.0, false, true, kit::BlendNone, 0, 100,
         false},
        // Rows whose trace barely moves across or down the source.
        {"a hair off unturned, filtered", 400.4f, 300.6f, 1.0, 1e-6, true, true, kit::BlendAdd, 255, 255, true},
        {"a hair off unturned, nearest", 400, 300, 1.3, -2e-4, false, false, kit::BlendAlpha, 255, 255, true},
        {"almost a quarter turn, mirrored", 300.3f, 200.6f, 1.3, 89.97 * kTurn, true, true, kit::BlendAdd, 255, 255,
         true},
        {"just past a half turn, nearest", 310, 220.5f, 2.2, 180.02 * kTurn, true, false, kit::BlendAlpha, 255, 255,
         true},
        {"steep, grown, mirrored, blended", 420.7f, 330.1f, 2.6, -1.52, true, true, kit::BlendAlpha, 255, 255, true},
        {"steep, shrunk, tinted", 230.2f, 330.9f, 0.6, 1.62, false, true, kit::BlendAlpha, 255, 90, true},
        {"upright, mirrored, shrunk, filtered, added", 200.3f, 150.8f, 0.45, 0.0, true, true, kit::BlendAdd, 100, 255,
         true},
        {"upright, mirrored, grown past the right edge, filtered", 790.6f, 300.2f, 1.7, 0.0, true, true,
         kit::BlendAlpha, 255, 255, true},
        {"a whole turn, mirrored, grown, filtered, tinted", 333.3f, 222.2f, 1.25, 2 * M_PI, true, true,
         kit::BlendAlpha, 180, 120, true},
    };
    for (const TurnCase& c : cases) {
        for (kit::ImageHandle image : {sprite, cells[0], cells[3], solid}) {
            // Red and blue carry the tint here and green stays full. The filter is set as well,
            // since it decides which source pixels a turned draw reads.
            auto setState = [&] {
                kit::SetBlendMode(c.mode, c.param);
                kit::SetDrawTint(c.tint, 255, c.tint);
                kit::SetBilinearFilter(c.bilinear);
            };
            // Three times at three places: the kit keeps the turned picture
            // (and its stretch) from the second draw on, and the third draw
            // comes from what it kept.
            const SDL_FPoint places[] = {{0, 0}, {9.5f, -4}, {-7, 6.5f}};
            DrawBackdrop();
            setState();
            // The three copies lie a few pixels apart and mostly overlap, so the later ones blend
            // onto the earlier. The kit must draw them in this same order to reach the same
            // pixels.
            for (const SDL_FPoint& p : places) {
                DrawReferenceTurned(image, c.cx + p.x, c.cy + p.y, c.scale, c.angle, c.mirrored, c.transparent);
            }
            const auto want = Screen();
            DrawBackdrop();
            setState();
            for (const SDL_FPoint& p : places) {
                kit::DrawImageRotatedF(c.cx + p.x, c.cy + p.y, c.scale, c.angle, image, c.transparent, c.mirrored);
            }
            // One comparison covers all three draws, so a fault in the first draw or in a kept
            // picture shows up in the same message.
            EXPECT_EQ(FirstDifference(Screen(), want), "") << c.name << ", image " << image;
        }
    }
    // All three settings are put back, the filter too, because DrawBackdrop resets only the blend
    // mode and tint.
    kit::SetBlendMode(kit::BlendNone, 0);
    kit::SetDrawTint(255, 255, 255);
    kit::SetBilinearFilter(false);
}

namespace {

// The renderer's geometry for a picture's quad, as the kit drew every quad.
void DrawReferenceQuad(kit::ImageHandle image, const float (&xy)[8], bool transparent) {
    const kit::detail::ImageRecord* record = kit::detail::FindImage(image);
    ASSERT_NE(record, nullptr);
    SDL_Texture* texture = kit::detail::TextureOf(*record->picture, transparent);
    kit::detail::ApplyDrawState(texture, transparent);
    // Texture points are fractions of the whole picture, not of the cell. In a sheet 27 wide the
    // middle cell, 9 to 18, runs from 1/3 to 2/3, which no float holds exactly.
    const float w = static_cast<float>(record->picture->width), h = static_cast<float>(record->picture->height);
    const SDL_Rect& r = record->source;
    const float u0 = static_cast<float>(r.x) / w, v0 = static_cast<float>(r.y) / h;
    const float u1 = static_cast<float>(r.x + r.w) / w, v1 = static_cast<float>(r.y + r.h) / h;
    // SDL_RenderGeometry ignores the texture's colour and alpha modulation and uses the corners'
    // colours. The values that the draw state put on the texture are therefore read back and given
    // to all four corners.
    Uint8 red = 255, green = 255, blue = 255, alpha = 255;
    SDL_GetTextureColorMod(texture, &red, &green, &blue);
    SDL_GetTextureAlphaMod(texture, &alpha);
    const SDL_Color c{red, green, blue, alpha};
    // The corners go round the quad from the top left: top right, bottom right, bottom left. The
    // coordinates in xy must follow that order or the picture comes out twisted.
    const SDL_Vertex corners[4] = {{{xy[0], xy[1]}, c, {u0, v0}},
                                   {{xy[2], xy[3]}, c, {u1, v0}},
                                   {{xy[4], xy[5]}, c, {u1, v1}},
                                   {{xy[6], xy[7]}, c, {u0, v1}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(State().renderer, texture, corners, 4, indices, 6);
}

// The eight numbers are x and y of the four corners, in the order DrawImageQuadF takes them.
struct QuadCase {
    const char* name;
    float xy[8];
    int mode, param, tint;
    bool bilinear;
};

}  // namespace

TEST_F(HeadlessKit, QuadsDrawThePixelsOfTheRenderersGeometry) {
    // Cells of a sheet three cells wide, so their texture points are thirds.
    auto pixel = [](int x, int y) -> std::uint32_t {
        const std::uint32_t alpha = (x + 2 * y) % 7 == 0 ? 0x00u : (x * y) % 5 == 0 ? 0x70u : 0xFFu;
        return alpha << 24 | static_cast<std::uint32_t>(x * 9 << 16 | y * 11 << 8 | ((x + y) * 13 & 255));
    };
    WritePicture(Path("gauge.png"), 27, 20, pixel);
    kit::ImageHandle cells[3] = {-1, -1, -1};
    // Three cells of 9 x 20 in one row. All three are drawn, so both the outer cells and the one
    // with neighbours on two sides are compared.
    ASSERT_EQ(kit::LoadImageGrid(Path("gauge.png").c_str(), 3, 3, 1, 9, 20, cells), 0);
    // The first four are upright rectangles with fractional edges, one of them only 1.9 pixels
    // high. The flat one has no area, and the slanted one is no rectangle, so it cannot be drawn
    // as a straight stretch.
    const QuadCase cases[] = {
        {"gauge segment", {683, 131.25f, 777.5f, 131.25f, 777.5f, 140.8f, 683, 140.8f}, kit::BlendNone, 0, 255, false},
        {"thin, alpha, tinted", {10.5f, 20, 60, 20, 60, 21.9f, 10.5f, 21.9f}, kit::BlendAlpha, 170, 120, false},
        {"grown, filtered, additive", {100, 300.5f, 300, 300.5f, 300, 500, 100, 500}, kit::BlendAdd, 200, 255, true},
        {"across the edge", {-20.5f, 590, 30, 590, 30, 640, -20.5f, 640}, kit::BlendNone, 0, 255, false},
        {"flat", {10, 50, 90, 50, 90, 50, 10, 50}, kit::BlendNone, 0, 255, false},
        {"slanted (triangles)", {200, 100, 260, 110, 250, 170, 195, 160}, kit::BlendNone, 0, 255, false},
    };
    for (const QuadCase& c : cases) {
        for (kit::ImageHandle cell : cells) {
            // The flag chooses which of the picture's textures is used, so the quads are checked
            // both with and without transparency.
            for (bool transparent : {true, false}) {
                auto setState = [&] {
                    kit::SetBlendMode(c.mode, c.param);
                    // Here red stays full and green and blue carry the tint, unlike in the tests
                    // above.
                    kit::SetDrawTint(255, c.tint, c.tint);
                    kit::SetBilinearFilter(c.bilinear);
                };
                DrawBackdrop();
                setState();
                DrawReferenceQuad(cell, c.xy, transparent);
                const auto want = Screen();
                DrawBackdrop();
                setState();
                kit::DrawImageQuadF(c.xy[0], c.xy[1], c.xy[2], c.xy[3], c.xy[4], c.xy[5], c.xy[6], c.xy[7], cell,
                                    transparent);
                EXPECT_EQ(FirstDifference(Screen(), want), "") << c.name << ", cell " << cell << ", " << transparent;
            }
        }
    }
    kit::SetBlendMode(kit::BlendNone, 0);
    kit::SetDrawTint(255, 255, 255);
    kit::SetBilinearFilter(false);
}

// Draws each scene twice, once on a screen already cleared and once with the clear still pending,
// and expects the same pixels. Whatever part of the clear the kit saves, the result must not show
// it.
TEST_F(HeadlessKit, PutOffClearLeavesThePixelsOfAClearDoneAtOnce) {
    auto striped = MakePicture(Path("striped.png"), 500, 600, [](int x, int y) -> std::uint32_t {
        return 0xFF000000u | static_cast<std::uint32_t>((x * 3 & 255) << 16 | (y & 255) << 8 | ((x ^ y) & 255));
    });
    auto tile = MakePicture(Path("tile.png"), 30, 20, [](int x, int y) -> std::uint32_t {
        return 0xFF000000u | static_cast<std::uint32_t>(x * 8 << 16 | y * 12 << 8 | 200);
    });
    auto sprite = MakePicture(Path("sprite.png"), 40, 40, [](int x, int y) -> std::uint32_t {
        return (x + y) % 5 == 0 ? 0xFFEA7A62u : 0x90000000u | static_cast<std::uint32_t>(x * 6 << 16 | y * 6);
    });
    auto canvas = kit::MakeOffscreenImage(50, 50);
    ASSERT_GE(striped, 0);
    ASSERT_GE(tile, 0);
    ASSERT_GE(sprite, 0);
    ASSERT_GE(canvas, 0);

    // An opaque, unscaled draw, the kind that can make clearing the pixels under it needless.
    const auto copy = [](kit::ImageHandle image, int x, int y) { kit::DrawImage(x, y, image, false); };
    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"two copies covering the screen between them (a scrolling background)",
         [&] {
             copy(striped, -250, 0);
             copy(striped, 250, 0);
         }},
        {"a copy covering part of the screen", [&] { copy(tile, 300, 200); }},
        {"copies off the screen and across its edges",
         [&] {
             // The first copy misses the screen and must not count as covering anything. The
             // second keeps only 20 x 15 of its 30 x 20 pixels, and the third 15 x 10.
             copy(tile, 900, 10);
             copy(tile, -10, -5);
             copy(tile, 785, 590);
         }},
        {"scattered copies cutting the rest into more pieces than are kept",
         [&] {
             // The remainders scatter the tiles but keep them whole: x is at most 759 and the tile
             // 30 wide, y at most 569 and the tile 20 high. Tile 6, for one, lands at (62, 426).
             for (int i = 0; i < 24; ++i) copy(tile, (i * 137) % 760, (i * 71) % 570);
         }},
        {"a scaled opaque copy",
         [&] { kit::DrawImageRotatedF(400.5f, 300.25f, 2.5, 0.0, tile, false); }},
        {"blended, turned and rectangle draws over a copy and over the clear",
         [&] {
             copy(tile, 100, 100);
             // The blended draws reach beyond the tile at (100, 100). They read what is under
             // them, so the area around the tile must already be cleared when they are drawn.
             kit::DrawImage(110, 90, sprite, true);
             kit::DrawImageRotatedF(130, 130, 1.0, 0.7, sprite, true);
             kit::SetBlendMode(kit::BlendAlpha, 128);
             kit::DrawRect(90, 95, 160, 160, kit::MakeColour(0, 200, 90), true);
             // Blending is switched off again so that the last tile is a plain copy, this time
             // over pixels that have been blended.
             kit::SetBlendMode(kit::BlendNone, 0);
             copy(tile, 120, 120);
         }},
        {"an off-screen image drawn after a copy",
         [&] {
             copy(tile, 200, 200);
             // The 50 x 50 canvas starts inside the tile, which ends before (230, 220), and
             // reaches past it, so it lies partly on the copy and partly on the pending clear.
             kit::DrawImage(210, 205, canvas, false);
         }},
        {"nothing drawn", [] {}},
    };
    for (const Case& c : cases) {
        // The last frame left white everywhere: any pixel the clear missed shows.
        auto frame = [&](bool clearAtOnce) {
            // The cases may leave other blending behind, and the white must cover the whole screen
            // at full strength.
            kit::SetBlendMode(kit::BlendNone, 0);
            kit::DrawRect(0, 0, 800, 600, kit::MakeColour(255, 255, 255), true);
            kit::PresentFrame();
            // Only from here do the two ways differ. Between this call and the draws nothing may
            // read the screen in the put-off way, since a read does the clear.
            kit::ClearDrawTarget();
            if (clearAtOnce) kit::ReadScreenPixel(0, 0);  // reading the screen does the clear
            c.draw();
            // Reading the screen also brings a clear that is still pending to its end, so areas
            // that no draw touched are compared as well.
            return Screen();
        };
        const auto atOnce = frame(true);
        const auto putOff = frame(false);
        EXPECT_EQ(FirstDifference(putOff, atOnce), "") << c.name;
        // The copied pictures hold no pure white that could be mistaken for the last frame: the
        // tile's blue is always 200, and where the striped picture has red and green at 255 its
        // blue is 170.
        EXPECT_EQ(std::count(putOff.begin(), putOff.end(), 0xFFFFFFFFu), 0) << c.name << ": the last frame shows";
    }
}
