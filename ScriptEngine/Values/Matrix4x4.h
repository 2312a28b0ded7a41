// 4x4 matrices, stored column by column as the engine keeps them.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace RevazErevav
{
// Column by column, as the engine's matrices.
struct Matrix4x4
{
    SCRIPT_STRUCT(Matrix4x4, kEngineAssemblyName, "RevazErevav", "Matrix4x4")
public:
    float m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33;
};
}
