// Draws done straight into the back buffer as the renderer would do them:
// blocks and spans at a blit mode, stretched and turned parts (internal).
#pragma once

#include <SDL.h>

#include "platform/draw/kit_pictures.hpp"
#include "platform/draw/rows/kit_rows.hpp"

namespace kit::detail {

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

}  // namespace kit::detail
