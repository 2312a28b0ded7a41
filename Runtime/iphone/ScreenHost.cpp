/*
 * Keeps one window-rectangle function for the whole program; setting another replaces it, and null
 * removes it.
 */
#include "Runtime/iphone/ScreenHost.h"

namespace
{
RenderWindowRectFunction gRenderWindowRectFunction = nullptr;
}

void SetRenderWindowRectFunction(RenderWindowRectFunction function)
{
    gRenderWindowRectFunction = function;
}

RenderWindowRectFunction GetRenderWindowRectFunction()
{
    return gRenderWindowRectFunction;
}
