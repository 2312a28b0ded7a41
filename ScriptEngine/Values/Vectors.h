// Two-, three- and four-component vectors.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace RevazErevav
{
struct Vector2
{
    SCRIPT_STRUCT(Vector2, kEngineAssemblyName, "RevazErevav", "Vector2")
public:
    float x, y;
};

struct Vector3
{
    SCRIPT_STRUCT(Vector3, kEngineAssemblyName, "RevazErevav", "Vector3")
public:
    float x, y, z;
};

struct Vector4
{
    SCRIPT_STRUCT(Vector4, kEngineAssemblyName, "RevazErevav", "Vector4")
public:
    float x, y, z, w;
};
}
