/*
 * Builds a new script string or a new byte array from the contents that a text asset holds,
 * raising a script exception when the receiver is not a usable asset.
 */
#include "Runtime/scripting/bindings/TextAssetBindings.h"

#include <cstring>

#include "Platform/ScriptRuntime/InternalCalls/TextAssetCalls.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/TextAsset.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace
{
ScriptString* TextAsset_get_text(ScriptingObjectPtr self)
{
    // No length is passed along, so five bytes "ab", zero, "cd" read as "ab" here, while the byte
    // call returns all five.
    return ScriptingStringNewUTF8(ScriptingObjectToObjectOrThrow<TextAsset>(self).GetScript().c_str());
}

ScriptArray* TextAsset_get_bytes(ScriptingObjectPtr self)
{
    const std::string& script = ScriptingObjectToObjectOrThrow<TextAsset>(self).GetScript();
    const int32_t length = static_cast<int32_t>(script.size());
    ScriptArray* bytes = ScriptingArrayNew(GetScriptingManager().GetCommonClasses().systemByte, 1, length);
    // Empty contents give an array of length 0, which has no element 0 whose address could be
    // taken.
    if (length > 0)
        std::memcpy(ScriptingArrayElementAddress(bytes, 0, 1), script.data(), script.size());
    return bytes;
}

const InternalCallEntry kTextAssetCalls[] = {
    BindInternalCall<InternalCalls::TextAsset::get_text>(&TextAsset_get_text),
    BindInternalCall<InternalCalls::TextAsset::get_bytes>(&TextAsset_get_bytes),
};

const InternalCallGroup kTextAssetBindingGroups[] = {
    {"RevazErevav.TextAsset", kTextAssetCalls},
};
}

std::span<const InternalCallGroup> GetTextAssetBindingGroups()
{
    return kTextAssetBindingGroups;
}
