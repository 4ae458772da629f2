// The game in a browser (the Emscripten build): the browser's animation frames
// drive the frame loop, and the page reads the game's figures through the
// functions exported in main_browser.cpp.
#pragma once

#ifdef __EMSCRIPTEN__
// Runs the game's frames from the browser's animation frames, calling
// afterFrame after each; endRecording is what the page calls to finish the
// --record file. Never returns.
[[noreturn]] void RunFramesInBrowser(void (*afterFrame)(), void (*endRecording)());
#endif
