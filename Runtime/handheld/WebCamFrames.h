// Camera frames from the host to the engine's web-camera texture: the texture installs the
// callback, the host's camera capture calls it with each frame's native texture and the user
// data the texture opened the camera with. Main thread.
#pragma once

#include <cstdint>

using WebCamFrameCallback = void (*)(uintptr_t texture, void* webCamTexture);

// Null: frames are dropped.
void SetWebCamFrameCallback(WebCamFrameCallback callback);
WebCamFrameCallback GetWebCamFrameCallback();
