/*
 * Holds one process-wide function pointer, null until set; a later set replaces it.
 */
#include "Runtime/gfxdevice/ClearQuadHook.h"

namespace
{
ClearWithQuadFunction gClearWithQuad = nullptr;
}

void SetClearWithQuadFunction(ClearWithQuadFunction function)
{
    gClearWithQuad = function;
}

ClearWithQuadFunction GetClearWithQuadFunction()
{
    return gClearWithQuad;
}
