// Colours: floating-point and 8-bit.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace RevazErevav
{
struct Color
{
    SCRIPT_STRUCT(Color, kEngineAssemblyName, "RevazErevav", "Color")
public:
    float r, g, b, a;
};

struct Color32
{
    SCRIPT_STRUCT(Color32, kEngineAssemblyName, "RevazErevav", "Color32")
public:
    uint8_t r, g, b, a;
};
}
