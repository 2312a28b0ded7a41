// The viewport clear drawn as a quad: a device that cannot make a clear part of a render pass
// draws it through this hook, which the camera module's viewport clear fills (it sits above the
// device). Null: no quad can be drawn.
#pragma once

#include <cstdint>

using ClearWithQuadFunction = void (*)(uint32_t clearFlags, const float color[4]);
void SetClearWithQuadFunction(ClearWithQuadFunction function);
ClearWithQuadFunction GetClearWithQuadFunction();
