/*
 * Turns script strings into property ids and publishes that function as an internal call through
 * static tables.
 */
#include "Runtime/shaders/bindings/ShaderPropertyBindings.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/ShaderCalls.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/shaders/FastPropertyName.h"

int32_t ScriptingStringToPropertyID(const ScriptString* name)
{
    // The null test comes before the conversion, so an empty string still goes on to be interned.
    const ScriptingStringArg argument(name);
    if (argument.IsNull())
        return -1;
    FastPropertyName property;
    property.Init(argument.ToUTF8().c_str());
    return property.index;
}

namespace
{
const InternalCallEntry kShaderPropertyCalls[] = {
    BindInternalCall<InternalCalls::Shader::PropertyToID>(&ScriptingStringToPropertyID),
};

const InternalCallGroup kShaderPropertyBindingGroups[] = {
    {"RevazErevav.Shader", kShaderPropertyCalls},
};
} // namespace

std::span<const InternalCallGroup> GetShaderPropertyBindingGroups()
{
    // The span views a static array, so it stays valid after the return.
    return kShaderPropertyBindingGroups;
}
