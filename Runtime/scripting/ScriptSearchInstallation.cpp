// The searches' view of script components: whether a behaviour runs a given script, and the
// type name of a behaviour's script. Installed with the other script component functions.
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptBehaviour.h"

namespace
{
bool BehaviourMatchesScript(Component& component, Object& scriptAsset)
{
    if (!scriptAsset.IsDerivedFromClass(ScriptAsset::kClassID))
        return false;
    ScriptingClassPtr scriptClass = static_cast<ScriptAsset&>(scriptAsset).GetScriptClass();
    ScriptingObjectPtr instance = static_cast<ScriptBehaviour&>(component).GetInstance();
    return scriptClass != nullptr && instance != nullptr &&
           ScriptingClassIsSubclassOf(ScriptRuntime::ObjectGetClass(instance), scriptClass);
}
}

void InstallScriptSearchFunctions()
{
    ScriptSearchFunctions searches;
    searches.behaviourMatchesScript = &BehaviourMatchesScript;
    searches.scriptTypeName = [](Object& behaviour) {
        return static_cast<ScriptBehaviour&>(behaviour).GetScriptFullClassName();
    };
    SetScriptSearchFunctions(searches);
}
