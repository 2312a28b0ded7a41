// A set of layers, bit n for layer n, and the layers' names.
#pragma once

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ValueRecord.h"

namespace RevazErevav
{
struct LayerMask
{
    SCRIPT_STRUCT(LayerMask, kEngineAssemblyName, "RevazErevav", "LayerMask")
public:
    int32_t m_Mask;

    int32_t get_value() const { return m_Mask; }
    void set_value(int32_t value) { m_Mask = value; }
    static int32_t op_Implicit(LayerMask mask) { return mask.m_Mask; }
    static LayerMask op_Implicit(int32_t intVal) { return LayerMask{intVal}; }

    // "" after the logged error "Layer index out of bounds" outside 0 to 31.
    static ScriptString* LayerToName(int32_t layer);
    // -1 for a name that is no layer.
    static int32_t NameToLayer(ScriptString* layerName);
    // The bits of the named layers; unknown names add nothing, a null array raises.
    static int32_t GetMask(ScriptArrayOf<ScriptString*>* layerNames);
};

SCRIPT_VALUE_RECORD(LayerMask, ScriptRecords::LayerMask);
}
