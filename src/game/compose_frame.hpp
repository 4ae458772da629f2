// The drawing of one play frame, back to front.
#pragma once

void ComposeFrame();

// Where the two copies of the scrolling background are drawn this frame
// (0 and BackgroundWidth at SceneFrame 0, then one pixel further left each frame).
void BackgroundPositions(int* first, int* second);
