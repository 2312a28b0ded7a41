/*
 * Translates between layer numbers and layer names for scripts, converting strings on the way in
 * and out and leaving the lookup to the tag manager.
 */
#include "Runtime/scripting/bindings/LayerMaskBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/LayerMaskCalls.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace
{
// An index outside 0 to 31 logs "Layer index out of bounds" and names "".
ScriptString* LayerMask_LayerToName(int32_t layer)
{
    // The cast turns a negative index into a large one: -1 becomes 4294967295, which is outside 0
    // to 31 like any index that is too high.
    return ScriptingStringNewUTF8(LayerToString(static_cast<uint32_t>(layer)).c_str());
}

int32_t LayerMask_NameToLayer(ScriptString* layerName)
{
    return StringToLayer(ScriptingStringToUTF8(layerName));
}

const InternalCallEntry kLayerMaskCalls[] = {
    BindInternalCall<InternalCalls::LayerMask::LayerToName>(&LayerMask_LayerToName),
    BindInternalCall<InternalCalls::LayerMask::NameToLayer>(&LayerMask_NameToLayer),
};

const InternalCallGroup kLayerMaskBindingGroups[] = {
    {"RevazErevav.LayerMask", kLayerMaskCalls},
};
}

std::span<const InternalCallGroup> GetLayerMaskBindingGroups()
{
    return kLayerMaskBindingGroups;
}
