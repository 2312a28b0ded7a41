// Screenshots: a script's request is recorded, captured by the host's pre-present step with the
// frame's final colour target bound, and written as a PNG file into the Documents folder by one
// writer thread. A super-size factor n of 2 or more renders the frame n x n times with
// sub-vader-shifted projections and interleaves the tiles into an n-times larger picture.
// Cameras and the immediate-mode GUI are reached through ScreenshotRenderFunctions, which their
// owners install; the overlay canvases, loaded textures and the anisotropy limits directly.
#pragma once

#include <string>
#include <vector>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Rect.h"

// What a super-sized capture needs of the rendering modules. Cameras are named by instance id; a
// function given the id of one that no longer exists returns false and does nothing. Without
// getWindowRect the window is the host's rendering size at (0, 0); without the other functions
// there are no cameras and nothing to render.
struct ScreenshotRenderFunctions
{
    Rectf (*getWindowRect)() = nullptr;

    // The render manager's cameras.
    void (*collectCameras)(std::vector<int>& instanceIDs) = nullptr;
    bool (*getCameraViewportRect)(int camera, Rectf& normalizedRect) = nullptr;
    bool (*setCameraViewportRect)(int camera, const Rectf& normalizedRect) = nullptr;
    // Marks the projection and culling matrices as derived from the camera's settings again and
    // as needing a rebuild.
    bool (*resetCameraMatrices)(int camera) = nullptr;
    bool (*getCameraVaderRect)(int camera, Rectf& vaderRect) = nullptr;
    bool (*getCameraProjection)(int camera, Matrix4x4f& projection, bool& orthographic) = nullptr;
    bool (*setCameraProjection)(int camera, const Matrix4x4f& projection) = nullptr;

    // One tile: every camera of the render manager and the GUI repaint (the overlay canvases
    // follow).
    void (*renderCameras)() = nullptr;
    void (*repaintGUI)() = nullptr;
};
void SetScreenshotRenderFunctions(const ScreenshotRenderFunctions& functions);
const ScreenshotRenderFunctions& GetScreenshotRenderFunctions();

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
