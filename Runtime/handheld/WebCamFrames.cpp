#include "Runtime/handheld/WebCamFrames.h"

namespace web_cam_frames
{
WebCamFrameCallback gCallback = nullptr;
}

void SetWebCamFrameCallback(WebCamFrameCallback callback)
{
    web_cam_frames::gCallback = callback;
}

WebCamFrameCallback GetWebCamFrameCallback()
{
    return web_cam_frames::gCallback;
}
