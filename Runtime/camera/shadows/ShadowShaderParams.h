// Writing the device's built-in shadow parameters and the global shadow properties by name,
// for the shadow code and the render loops that set up shadow receivers.
#pragma once

#include "Runtime/core/math/Matrix4x4.h"

class GfxDevice;

// Unknown names write nothing.
void SetBuiltinShadowVector(GfxDevice& device, const char* name, float x, float y, float z, float w);
void SetBuiltinShadowMatrix(GfxDevice& device, const char* name, const Matrix4x4f& matrix);
