// A modal message box the kit draws itself, with the game's font (internal).
// SDL's own box on X11 draws with the X server's core fonts, which turn a
// Japanese question into garbage; this one draws every text the game has.
#pragma once

namespace kit::detail {

// A question with Yes (the default) and No, or a message with OK, in a window
// of its own: 1 for Yes, 0 for No, OK, Escape or a closed box, -1 when no box
// can be shown (no display, SDL's dummy or offscreen driver, a browser page, no font).
int ShowDrawnBox(const char* utf8Text, const char* utf8Caption, bool yesNo);
// The same box on any video driver, also on one without a screen (for tests).
int AskInDrawnBox(const char* utf8Text, const char* utf8Caption, bool yesNo);

}  // namespace kit::detail
