// The back buffer every draw goes to: drawing straight into it, its put-off
// clear, the renderer's draw state, reading it back (internal).
#pragma once

#include <SDL.h>

namespace kit::detail {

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

// Applies the current blend mode, tint and filter to a texture before a copy.
void ApplyDrawState(SDL_Texture* texture, bool transparent);
// Reads a rectangle of the back buffer as a new ARGB8888 surface (nullptr on failure).
SDL_Surface* ReadBackBuffer(const SDL_Rect& rect);

}  // namespace kit::detail
