/*
 * Puts a native behaviour behind a script-defined asset in the same three steps each time: create
 * a ScriptBehaviour, give it its class, then reset and awaken it. The entry points differ in where
 * the class comes from: passed in, looked up by script name, or read from an existing script
 * object. The first two return the script object the behaviour holds at the end.
 */
#include "Runtime/scripting/ScriptableObjectCreation.h"

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingManager.h"

ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    auto* behaviour = CreateObjectOfType<ScriptBehaviour>();
    behaviour->CreateForScriptClass(klass);
    ScriptBehaviour::ResetAndAwake(*behaviour);
    // Read only after the reset and awake, so the caller gets the object the behaviour holds once
    // they have run.
    return behaviour->GetInstance();
}

ScriptingObjectPtr CreateScriptableObjectFromName(const std::string& className)
{
    ScriptAsset* script = GetScriptingManager().FindScriptByClassName(className);
    if (script == nullptr)
    {
        LogError(FormatString("Instance of %s couldn't be created because there is no script with that name.",
                              className.c_str()));
        return nullptr;
    }
    // The kind is tested before the class, so a script of another kind whose class is also missing
    // gets the message about ScriptableObject, not the one about compiling.
    if (script->GetScriptType() != kScriptKindScriptableObject)
    {
        LogError(FormatString("Instance of %s couldn't be created. The the script class needs to derive from "
                              "ScriptableObject.",
                              className.c_str()));
        return nullptr;
    }
    if (script->GetScriptClass() == nullptr)
    {
        LogError(FormatString("Instance of %s couldn't be created. All script needs to successfully compile first!",
                              className.c_str()));
        return nullptr;
    }
    auto* behaviour = CreateObjectOfType<ScriptBehaviour>();
    behaviour->SetScript(script->GetInstanceID());
    ScriptBehaviour::ResetAndAwake(*behaviour);
    return behaviour->GetInstance();
}

// An id of 0 means no behaviour is linked yet. Without the constructing check, an object being
// made by the functions above could be warned about and given a second behaviour.
void CreateScriptableObjectForInstance(ScriptingObjectPtr instance)
{
    // The engine binds what it makes before running its constructor, whose start clears the
    // link again; such an instance is asked for, not read from its link.
    if (instance == nullptr || GetScriptingObjectInstanceID(instance) != 0 ||
        ScriptBehaviour::IsConstructingBoundInstance(instance))
        return;
    ScriptingClassPtr klass = ScriptRuntime::ObjectGetClass(instance);
    const char* nameSpace = ScriptRuntime::ClassGetNamespace(klass);
    const char* name = ScriptRuntime::ClassGetName(klass);
    // The dot appears only with a namespace: class Item in Game gives "Game.Item must be", without
    // one "Item must be".
    LogWarning(FormatString("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of "
                            "new %s.",
                            nameSpace, nameSpace[0] != '\0' ? "." : "", name, name));
    auto* behaviour = CreateObjectOfType<ScriptBehaviour>();
    behaviour->CreateForScriptClass(klass, instance);
    ScriptBehaviour::ResetAndAwake(*behaviour);
}
