// What the screen manager asks of the host: the rotation re-check after the allowed
// orientations change and the idle timer (the screen saver under SDL). The host installs the
// table at start-up, so the engine never links the window system; until then rotation is
// never re-checked and the idle timer counts as enabled and unchangeable.
#pragma once

struct ScreenHostFunctions
{
    void (*attemptRotationToDeviceOrientation)() = nullptr;
    bool (*isIdleTimerEnabled)() = nullptr;
    void (*setIdleTimerEnabled)(bool enabled) = nullptr;
};

void SetScreenHostFunctions(const ScreenHostFunctions& functions);
const ScreenHostFunctions& GetScreenHostFunctions();

// The render manager's window rectangle (0, 0, width, height), installed by the render
// manager while it exists; null when there is none.
using RenderWindowRectFunction = void (*)(int width, int height);
void SetRenderWindowRectFunction(RenderWindowRectFunction function);
RenderWindowRectFunction GetRenderWindowRectFunction();
