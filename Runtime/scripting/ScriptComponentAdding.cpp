#include "Runtime/scripting/ScriptComponentAdding.h"

#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"

namespace
{
// The component keeps its script through the asset (cloning and the unused-asset pass follow
// that reference), so a class added from code gets one like the scripts of the scene data.
void EnsureScriptAssetForClass(ScriptingClassPtr klass)
{
    if (GetScriptingManager().FindScriptForClass(klass) != nullptr)
        return;
    ScriptAsset* script = CreateScriptAssetForClass(klass);
    // The asset is this class's even where finding the class again by its names gives another
    // or none: otherwise every later call would make one more.
    if (script != nullptr && script->GetScriptClass() != klass)
        script->RebuildFromClass(klass);
}
}

Component* AddComponentOfScriptType(GameObject& gameObject, ScriptingObjectPtr systemType)
{
    ScriptingClassPtr klass = systemType != nullptr ? ScriptingClassFromSystemType(systemType) : nullptr;
    if (klass == nullptr)
        return nullptr;
    const InstanceID gameObjectID = gameObject.GetInstanceID();
    std::string error;
    Component* component = nullptr;
    ScriptingClassPtr scriptBehaviourClass = GetScriptingManager().GetCommonClasses().scriptBehaviour;
    if (scriptBehaviourClass != nullptr && ScriptingClassIsSubclassOf(klass, scriptBehaviourClass))
    {
        EnsureScriptAssetForClass(klass);
        component = AddComponent(gameObject, ScriptBehaviour::kClassID, klass, &error);
    }
    else
    {
        // By the class's own name, not its bases': a scriptable object or a plain script class
        // is no component, rather than a script component without a script.
        component = AddComponent(gameObject, ClassNameToID(ScriptRuntime::ClassGetName(klass)), nullptr, &error);
    }
    if (component == nullptr)
    {
        // A rule may have run script code that destroyed the game object meanwhile.
        const InstanceID tiedTo = InstanceIDToObject(gameObjectID) != nullptr ? gameObjectID : 0;
        LogMessage(error, 0, "", 0, kLogNotice, tiedTo, 0);
    }
    return component;
}
