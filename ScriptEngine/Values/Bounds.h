// Axis-aligned bounding boxes.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
struct Bounds
{
    SCRIPT_STRUCT(Bounds, kEngineAssemblyName, "RevazErevav", "Bounds")
public:
    Vector3 m_Center;
    Vector3 m_Extents;
};
}
