// Rotations.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace RevazErevav
{
struct Quaternion
{
    SCRIPT_STRUCT(Quaternion, kEngineAssemblyName, "RevazErevav", "Quaternion")
public:
    float x, y, z, w;
};
}
