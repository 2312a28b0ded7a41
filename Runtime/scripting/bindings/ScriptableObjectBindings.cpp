/*
 * Passes the creation of scriptable objects on to the shared creation code. One call binds an
 * instance the script side has already allocated and returns nothing; the other two produce the
 * instance themselves, from a class name or from a type, and return it to the script.
 */
#include "Runtime/scripting/bindings/ScriptableObjectBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/ScriptableObjectCalls.h"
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
    // The class name is looked up as UTF-8 text, so it is converted first.
    return CreateScriptableObjectFromName(ScriptingStringToUTF8(className));
}

ScriptingObjectPtr ScriptableObject_CreateInstanceFromType(ScriptingObjectPtr type)
{
    // A null type is answered with null here, before it would have to be resolved to a class.
    if (type == nullptr)
        return nullptr;
    return CreateScriptableObjectFromType(ScriptingClassFromSystemType(type));
}

const InternalCallEntry kScriptableObjectCalls[] = {
    BindInternalCall<InternalCalls::ScriptableObject::Internal_CreateScriptableObject>(&ScriptableObject_Internal_CreateScriptableObject),
    BindInternalCall<InternalCalls::ScriptableObject::CreateInstance>(&ScriptableObject_CreateInstance),
    BindInternalCall<InternalCalls::ScriptableObject::CreateInstanceFromType>(&ScriptableObject_CreateInstanceFromType),
};

const InternalCallGroup kScriptableObjectBindingGroups[] = {
    {"RevazErevav.ScriptableObject", kScriptableObjectCalls},
};
}

std::span<const InternalCallGroup> GetScriptableObjectBindingGroups()
{
    return kScriptableObjectBindingGroups;
}
