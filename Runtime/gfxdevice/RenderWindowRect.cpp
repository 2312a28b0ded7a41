/*
 * Holds the window rectangle hook as one plain pointer; a later set replaces the earlier one.
 */
#include "Runtime/gfxdevice/RenderWindowRect.h"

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
