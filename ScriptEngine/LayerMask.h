// A set of layers, bit n for layer n.
#pragma once

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
struct LayerMask
{
    SCRIPT_STRUCT(LayerMask, kEngineAssemblyName, "RevazErevav", "LayerMask")
public:
    int32_t m_Mask;
};
}
