/*
 * Finds resources for scripts, either by path among the project's resources or by name in the
 * built-in table. Both routes end in the same script-class test, so a caller receives an object of
 * the asked type or null.
 */
#include "Runtime/settings/ResourceScripting.h"

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/scripting/ComponentQueries.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/serialize/ResourceManager.h"
#include "Runtime/settings/BuiltinResourceManager.h"

namespace
{
// The first engine class met walking up from the script class; -1 when none.
ClassID EngineClassOfScriptClass(ScriptingClassPtr klass)
{
    for (; klass != nullptr; klass = ScriptingClassGetParent(klass))
    {
        const ClassID classID = ScriptingClassToClassID(klass);
        if (classID != -1)
            return classID;
    }
    return -1;
}

// The exact class is compared as well as the subclass relation, so the result does not depend on
// whether a class counts as its own subclass.
bool IsOfScriptClass(ScriptingObjectPtr scriptObject, ScriptingClassPtr requested)
{
    ScriptingClassPtr actual = ScriptingObjectGetClass(scriptObject);
    return actual == requested || ScriptingClassIsSubclassOf(actual, requested);
}
}

ScriptingObjectPtr LoadResourceOfType(const ResourceManager& resources, ScriptingObjectPtr systemType,
                                      const std::string& path)
{
    ScriptingClassPtr requested = ScriptingClassFromSystemType(RequireNotNull(systemType));
    const ResourceManager::Range range = resources.GetPathRange(path);
    // Several objects can share one path; they are tried in table order and the first fit wins, so
    // later matches are not loaded by this loop.
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        Object* object = DereferencePPtr(entry->second.GetInstanceID());
        // An entry that yields no object is skipped, leaving the others under the path a chance.
        if (object == nullptr)
            continue;
        // Runs before the type test, so dependencies are preloaded even for an object that is then
        // rejected.
        resources.PreloadDependencies(object->GetInstanceID());
        ScriptingObjectPtr scriptObject = GetScriptingWrapper(object);
        if (scriptObject != nullptr && IsOfScriptClass(scriptObject, requested))
            return scriptObject;
        // A game object can also satisfy a request for a component type: asking for a component at
        // a prefab's path returns that component, not the game object.
        if (object->GetClassID() == GameObject::kClassID)
        {
            if (ScriptingObjectPtr component = GetComponentOfType(*static_cast<GameObject*>(object), systemType))
                return component;
        }
    }
    return nullptr;
}

ScriptingObjectPtr GetBuiltinResource(BuiltinResourceManager& table, ScriptingObjectPtr systemType,
                                      const std::string& name)
{
    if (name.empty())
        RaiseArgumentException("Invalid path");
    ScriptingClassPtr requested = ScriptingClassFromSystemType(RequireNotNull(systemType));
    Object* object = table.GetResource(EngineClassOfScriptClass(requested), name);
    ScriptingObjectPtr scriptObject = GetScriptingWrapper(object);
    // The table matched by engine class only; this test rejects an object whose script class is
    // not the requested one or derived from it.
    return scriptObject != nullptr && IsOfScriptClass(scriptObject, requested) ? scriptObject : nullptr;
}
