// The render manager's window rectangle (0, 0, width, height), which the device's context
// start-up and the host's screen side set: a hook the render manager installs while it exists
// (it sits above them); null when there is none.
#pragma once

using RenderWindowRectFunction = void (*)(int width, int height);
void SetRenderWindowRectFunction(RenderWindowRectFunction function);
RenderWindowRectFunction GetRenderWindowRectFunction();
