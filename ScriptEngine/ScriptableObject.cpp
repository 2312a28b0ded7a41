/*
 * Hands creation of script-defined engine objects to the engine's internal calls, either from the
 * constructor or by class name or type, and registers these entry points with the script runtime.
 */
#include "ScriptEngine/ScriptableObject.h"

#include "Platform/ScriptRuntime/InternalCalls/ScriptableObjectCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
ScriptableObject::ScriptableObject()
{
    Internal_CreateScriptableObject(this);
}

void ScriptableObject::Internal_CreateScriptableObject(ScriptableObject* self)
{
    CallEngine<InternalCalls::ScriptableObject::Internal_CreateScriptableObject>(self);
}

ScriptableObject* ScriptableObject::CreateInstance(ScriptString* className)
{
    return CallEngine<InternalCalls::ScriptableObject::CreateInstance, ScriptableObject*>(className);
}

ScriptableObject* ScriptableObject::CreateInstanceFromType(System::Type* type)
{
    return CallEngine<InternalCalls::ScriptableObject::CreateInstanceFromType, ScriptableObject*>(type);
}

SCRIPT_MEMBERS(ScriptableObject)
{
    SCRIPT_METHOD(Internal_CreateScriptableObject);
    // CreateInstance is overloaded, so its bare name would be ambiguous here; the cast picks the
    // overload that takes a class name.
    builder.Method<static_cast<ScriptableObject* (*)(ScriptString*)>(&ScriptableObject::CreateInstance)>(
        "CreateInstance");
    SCRIPT_METHOD(CreateInstanceFromType);
}
}
