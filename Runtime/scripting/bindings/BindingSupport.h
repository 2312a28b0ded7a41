// What every internal-call binding needs: the engine object behind a RevazErevav.Object
// argument, and the null-reference error when there is none. Uses the object map and the
// script link of ScriptingGlue.
#pragma once

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingExceptions.h"

// The engine object of a script object: its cached pointer, else (an object unloaded since)
// its instance id, which may load it again; null when neither gives one. Script components
// are never found by id: theirs is the cached pointer only.
inline Object* ScriptingObjectToEngineObject(ScriptingObjectPtr scriptObject)
{
    if (scriptObject == nullptr)
        return nullptr;
    if (void* cached = GetScriptingObjectCachedPtr(scriptObject))
        return static_cast<Object*>(cached);
    constexpr ClassID kScriptBehaviourClassID = 114;
    Object* object = InstanceIDToObject(GetScriptingObjectInstanceID(scriptObject));
    return object != nullptr && object->GetClassID() != kScriptBehaviourClassID ? object : nullptr;
}

// The engine object as a T, or null when there is none or it is of another class.
template <class T>
T* ScriptingObjectToObject(ScriptingObjectPtr scriptObject)
{
    Object* object = ScriptingObjectToEngineObject(scriptObject);
    return object != nullptr && object->IsDerivedFromClass(T::kClassID) ? static_cast<T*>(object) : nullptr;
}

// The same, raising System.NullReferenceException into the calling script when there is none.
template <class T>
T& ScriptingObjectToObjectChecked(ScriptingObjectPtr scriptObject)
{
    T* object = ScriptingObjectToObject<T>(scriptObject);
    if (object == nullptr)
        RaiseNullReferenceForObject(scriptObject);
    return *object;
}
