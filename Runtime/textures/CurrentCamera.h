// What render-texture users need of the camera being rendered: its rectangles, projection and
// HDR flag, for sizes relative to the camera and for screen grabs. The cameras sit above the
// textures, so the render manager installs the function that answers.
#pragma once

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Rect.h"

struct CurrentCameraInfo
{
    // The camera's vader rectangle, the window origin taken as (0, 0).
    Rectf vaderRect{};
    // The camera's rectangle on the target it renders to now, rounded to pixels.
    RectInt renderRectangle{};
    Matrix4x4f projection = kIdentityMatrix4x4f;
    // The camera renders into HDR buffers.
    bool hdr = false;
};

// Fills info and answers true while a camera is being rendered.
using CurrentCameraFunction = bool (*)(CurrentCameraInfo& info);
void SetCurrentCameraFunction(CurrentCameraFunction function);
CurrentCameraFunction GetCurrentCameraFunction();
// False without a current camera (or before the render manager installed the function).
bool GetCurrentCameraInfo(CurrentCameraInfo& info);
