// Members of LayerMask.
#include "ScriptEngine/LayerMask.h"

#include "Platform/ScriptRuntime/InternalCalls/LayerMaskCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// Forwards layer name lookups to the engine, builds masks from several names with those lookups,
// and registers the members for scripts.
static_assert(sizeof(LayerMask) == sizeof(ScriptRecords::LayerMask), "the engine reads masks through the shared record");

ScriptString* LayerMask::LayerToName(int32_t layer)
{
    return CallEngine<InternalCalls::LayerMask::LayerToName>(layer);
}

int32_t LayerMask::NameToLayer(ScriptString* layerName)
{
    return CallEngine<InternalCalls::LayerMask::NameToLayer>(layerName);
}

int32_t LayerMask::GetMask(ScriptArrayOf<ScriptString*>* layerNames)
{
    if (layerNames == nullptr)
        ScriptRuntime::RaiseNullReference();
    int32_t mask = 0;
    for (ScriptString* name : *layerNames)
    {
        const int32_t layer = NameToLayer(name);
        // An unknown name gives -1, which is no valid shift count and must be skipped. Layers 1
        // and 3 give 2 | 8 = 10; a repeated name sets the same bit again.
        if (layer != -1)
            mask |= 1 << layer;
    }
    return mask;
}

SCRIPT_MEMBERS(LayerMask)
{
    SCRIPT_FIELD(m_Mask).Private();
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    // Both conversions share one name, so the casts pick each overload by its signature.
    builder.Method<static_cast<int32_t (*)(LayerMask)>(&LayerMask::op_Implicit)>("op_Implicit");
    builder.Method<static_cast<LayerMask (*)(int32_t)>(&LayerMask::op_Implicit)>("op_Implicit");
    SCRIPT_METHOD(LayerToName);
    SCRIPT_METHOD(NameToLayer);
    SCRIPT_METHOD(GetMask);
}
}
