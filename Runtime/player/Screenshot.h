// Screenshots: a script's request is recorded, captured by the host's pre-present step with the
// frame's final colour target bound, and written as a PNG file into the Documents folder by one
// writer thread. A super-size factor n of 2 or more renders the frame n x n times with
// sub-vader-shifted projections and interleaves the tiles into an n-times larger picture.
// The window is the render manager's (the host's rendering size without one); each tile renders the
// render manager's cameras, repaints the immediate-mode GUI and draws the overlay canvases.
#pragma once

#include <string>

// Records a request for the next present: the file name under the Documents folder, or an
// absolute path as it is (replacing any pending request), and the super-size factor clamped to
// 0..16.
void RequestScreenshot(const std::string& fileName, int superSize);
bool IsScreenshotRequested();
// Captures the pending request from the bound colour target and hands the picture to the writer
// thread; "Failed to capture screen shot" when the read-back fails. Nothing without a request.
void CaptureScreenshot();
// Returns once the writer thread has ended (nothing when none runs).
void WaitForScreenshotWriter();
