#include "ScriptEngine/ScriptableObject.h"

#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
EngineCall<void(ScriptableObject*)> s_CreateScriptableObject(
    "RevazErevav.ScriptableObject::Internal_CreateScriptableObject(RevazErevav.ScriptableObject)");
EngineCall<ScriptableObject*(ScriptString*)> s_CreateInstanceByName(
    "RevazErevav.ScriptableObject::CreateInstance(System.String)");
EngineCall<ScriptableObject*(System::Type*)> s_CreateInstanceFromType(
    "RevazErevav.ScriptableObject::CreateInstanceFromType(System.Type)");
}

ScriptableObject::ScriptableObject()
{
    Internal_CreateScriptableObject(this);
}

void ScriptableObject::Internal_CreateScriptableObject(ScriptableObject* self)
{
    s_CreateScriptableObject(self);
}

ScriptableObject* ScriptableObject::CreateInstance(ScriptString* className)
{
    return s_CreateInstanceByName(className);
}

ScriptableObject* ScriptableObject::CreateInstanceFromType(System::Type* type)
{
    return s_CreateInstanceFromType(type);
}

SCRIPT_MEMBERS(ScriptableObject)
{
    SCRIPT_METHOD(Internal_CreateScriptableObject);
    builder.Method<static_cast<ScriptableObject* (*)(ScriptString*)>(&ScriptableObject::CreateInstance)>(
        "CreateInstance");
    SCRIPT_METHOD(CreateInstanceFromType);
}
}
