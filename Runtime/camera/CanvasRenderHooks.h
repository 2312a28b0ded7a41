// What the engine UI system adds to a camera rendering outside the frame loop: two hooks run
// before it renders and the canvases queued for that camera. The canvas manager fills them
// while it exists; null entries do nothing.
#pragma once

class Camera;

struct CanvasRenderHooks
{
    void (*beforeStandaloneRender)() = nullptr;
    void (*beforeStandaloneRenderLate)() = nullptr;
    void (*prepareCanvasesForCamera)(Camera& camera) = nullptr;
};

CanvasRenderHooks& GetCanvasRenderHooks();
