#include "Runtime/scripting/bindings/ScriptableObjectBindings.h"

#include "Runtime/scripting/ScriptableObjectCreation.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace
{
// The script object is still under construction: it is bound, not converted.
void ScriptableObject_Internal_CreateScriptableObject(ScriptingObjectPtr self)
{
    CreateScriptableObjectForInstance(self);
}

ScriptingObjectPtr ScriptableObject_CreateInstance(ScriptString* className)
{
    return CreateScriptableObjectFromName(ScriptingStringToUTF8(className));
}

ScriptingObjectPtr ScriptableObject_CreateInstanceFromType(ScriptingObjectPtr type)
{
    if (type == nullptr)
        return nullptr;
    return CreateScriptableObjectFromType(ScriptingClassFromSystemType(type));
}

template <class F>
InternalCallFunction ScriptableObjectEntry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kScriptableObjectCalls[] = {
    {"RevazErevav.ScriptableObject::Internal_CreateScriptableObject",
     ScriptableObjectEntry(&ScriptableObject_Internal_CreateScriptableObject)},
    {"RevazErevav.ScriptableObject::CreateInstance", ScriptableObjectEntry(&ScriptableObject_CreateInstance)},
    {"RevazErevav.ScriptableObject::CreateInstanceFromType",
     ScriptableObjectEntry(&ScriptableObject_CreateInstanceFromType)},
};

const InternalCallGroup kScriptableObjectBindingGroups[] = {
    {"RevazErevav.ScriptableObject", kScriptableObjectCalls},
};
}

std::span<const InternalCallGroup> GetScriptableObjectBindingGroups()
{
    return kScriptableObjectBindingGroups;
}
