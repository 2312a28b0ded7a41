/*
 * Resolves a parameter name to an index and writes the value into the device's built-in parameter
 * storage at that index.
 */
#include "Runtime/camera/shadows/ShadowShaderParams.h"

#include <cstring>

#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDevice.h"

void SetBuiltinShadowVector(GfxDevice& device, const char* name, float x, float y, float z, float w)
{
    int index = -1;
    if (IsVectorBuiltinParam(name, index) && index >= 0)
        device.GetBuiltinParamValues().SetVector(index, x, y, z, w);
}

void SetBuiltinShadowMatrix(GfxDevice& device, const char* name, const Matrix4x4f& matrix)
{
    int index = -1;
    // Copies m_Data as raw bytes, so the elements keep their order and nothing is transposed.
    if (IsMatrixBuiltinParam(name, index) && index >= 0)
        std::memcpy(device.GetBuiltinParamValues().GetMatrix(index), matrix.m_Data, sizeof(matrix.m_Data));
}
