#include "Runtime/scripting/ScriptComponentAdding.h"

#include <string>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"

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
        component = AddComponent(gameObject, ScriptBehaviour::kClassID, klass, &error);
    else
    {
        const ClassID classID = ScriptingClassToClassID(klass);
        if (classID < 0)
            return nullptr;
        component = AddComponent(gameObject, classID, nullptr, &error);
    }
    if (component == nullptr)
    {
        // A rule may have run script code that destroyed the game object meanwhile.
        const InstanceID tiedTo = InstanceIDToObject(gameObjectID) != nullptr ? gameObjectID : 0;
        LogMessage(error, 0, "", 0, kLogNotice, tiedTo, 0);
    }
    return component;
}
