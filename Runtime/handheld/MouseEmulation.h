// The touches as a three-button mouse: once per frame, after the touch snapshot, the number of
// fingers down presses Mouse0, Mouse1 and Mouse2, their average position becomes the mouse
// position and its change the mouse delta, and the GUI gets MouseMove, MouseDrag, MouseDown and
// MouseUp events (a release adds a MouseUp far off screen, so nothing stays hovered).
// Main thread only.
#pragma once

void EmulateMouseFromTouches();
// Back to the start: no fingers, position (0, 0), buttons up (tests).
void ResetMouseEmulation();
