#include "Runtime/iphone/ScreenHost.h"

namespace
{
ScreenHostFunctions gScreenHostFunctions;
RenderWindowRectFunction gRenderWindowRectFunction = nullptr;
}

void SetScreenHostFunctions(const ScreenHostFunctions& functions)
{
    gScreenHostFunctions = functions;
}

const ScreenHostFunctions& GetScreenHostFunctions()
{
    return gScreenHostFunctions;
}

void SetRenderWindowRectFunction(RenderWindowRectFunction function)
{
    gRenderWindowRectFunction = function;
}

RenderWindowRectFunction GetRenderWindowRectFunction()
{
    return gRenderWindowRectFunction;
}
