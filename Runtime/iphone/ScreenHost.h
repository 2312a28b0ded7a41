// The screen side's one upward call: the render manager's window rectangle, which the host's
// context start-up and the screen manager set. (What the screen manager asks of the host itself
// goes through DarevHostCallbacks.)
#pragma once

// The render manager's window rectangle (0, 0, width, height), installed by the render
// manager while it exists; null when there is none.
using RenderWindowRectFunction = void (*)(int width, int height);
void SetRenderWindowRectFunction(RenderWindowRectFunction function);
RenderWindowRectFunction GetRenderWindowRectFunction();
