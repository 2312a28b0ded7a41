// What the engine UI system adds to camera rendering: two hooks run before a camera renders
// outside the frame loop, the canvases preparing for that camera, and one hook the player
// loop runs after all cameras. Null entries do nothing.
#pragma once

class Camera;

struct CanvasRenderHooks
{
    void (*beforeStandaloneRender)() = nullptr;
    void (*beforeStandaloneRenderLate)() = nullptr;
    void (*prepareCanvasesForCamera)(Camera& camera) = nullptr;
    void (*afterCameras)() = nullptr;
};

CanvasRenderHooks& GetCanvasRenderHooks();
