// What every internal-call binding needs: the engine object behind a RevazErevav.Object
// argument, and the null-reference error when there is none. Uses the object map and the
// script link of ScriptingGlue.
#pragma once

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingWrapper.h"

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
