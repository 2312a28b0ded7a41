// What every internal-call binding needs: the engine object behind a RevazErevav.Object
// argument (a plain form that gives null and an OrThrow form that raises the null-reference
// error), the engine record behind an m_Ptr handle, type arguments, and the refusal of a value
// that is not finite. Uses the object map,
// the script link of ScriptingGlue and the scripting exceptions.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingWrapper.h"

class Behaviour;
class Component;
class GameObject;
class ScriptBehaviour;
class Transform;

// The engine object behind a script object, of class `classID` or derived: null for a null
// script object or one never bound (instance id 0); else the cached pointer while it is set,
// or the object the instance id names, loaded from its file when needed; either only when its
// class derives from `classID`.
inline Object* ScriptingObjectToObjectOfClass(ScriptingObjectPtr scriptObject, ClassID classID)
{
    if (scriptObject == nullptr)
        return nullptr;
    const ScriptRecords::ReferenceData& reference = *ScriptRecords::ReferenceDataOf(scriptObject);
    if (reference.instanceID == 0)
        return nullptr;
    // The class is tested on the cached path too: a script object of another class passed
    // where this class is expected must not be taken for one.
    Object* object = static_cast<Object*>(reference.cachedPtr);
    if (object == nullptr)
        object = LoadObjectByInstanceID(reference.instanceID);
    return object != nullptr && object->IsDerivedFromClass(classID) ? object : nullptr;
}

template <class T>
T* ScriptingObjectToObject(ScriptingObjectPtr scriptObject)
{
    return static_cast<T*>(ScriptingObjectToObjectOfClass(scriptObject, T::kClassID));
}

// The same, raising System.NullReferenceException (empty message) into the calling script
// when there is none.
template <class T>
T& ScriptingObjectToObjectOrThrow(ScriptingObjectPtr scriptObject)
{
    T* object = ScriptingObjectToObject<T>(scriptObject);
    if (object == nullptr)
        RaiseNullReferenceForObject(scriptObject);
    return *object;
}

// The conversions of the core module's classes, by name.
Object* ScriptingObjectToObject(ScriptingObjectPtr scriptObject);
Object& ScriptingObjectToObjectOrThrow(ScriptingObjectPtr scriptObject);
Component* ScriptingObjectToComponent(ScriptingObjectPtr scriptObject);
Component& ScriptingObjectToComponentOrThrow(ScriptingObjectPtr scriptObject);
GameObject* ScriptingObjectToGameObject(ScriptingObjectPtr scriptObject);
GameObject& ScriptingObjectToGameObjectOrThrow(ScriptingObjectPtr scriptObject);
Transform* ScriptingObjectToTransform(ScriptingObjectPtr scriptObject);
Transform& ScriptingObjectToTransformOrThrow(ScriptingObjectPtr scriptObject);
Behaviour* ScriptingObjectToBehaviour(ScriptingObjectPtr scriptObject);
Behaviour& ScriptingObjectToBehaviourOrThrow(ScriptingObjectPtr scriptObject);
ScriptBehaviour* ScriptingObjectToScriptBehaviour(ScriptingObjectPtr scriptObject);
ScriptBehaviour& ScriptingObjectToScriptBehaviourOrThrow(ScriptingObjectPtr scriptObject);

// The instance id of a script object, 0 for null: for engine operations that take an object
// by id (delayed destruction).
InstanceID ScriptingObjectToInstanceID(ScriptingObjectPtr scriptObject);

// The component's game object, raising RevazErevav.DarevException "The component is not
// attached to any game object!" when it has none.
GameObject& GetGameObjectOrThrow(Component& component);

// The engine record behind an m_Ptr handle (its field at `pointerOffset`, found by name):
// System.NullReferenceException "GetRef" for a null script object or a zero pointer.
void* ScriptingRawPointerOrThrow(ScriptingObjectPtr scriptObject, int32_t pointerOffset);

// The script class of a System.Type argument of a component query: System.ArgumentException
// "Type cannot be null." for null.
ScriptingClassPtr ScriptingClassFromTypeOrThrow(ScriptingObjectPtr systemType);

// A value from script code that is not finite would leave what it sets NaN for good, and what is
// laid out, drawn or simulated from it: the binding refuses it where it enters. False (with an
// error naming the property, the object and the values given) when one of the values is not
// finite; the binding then leaves the object as it was. A null target is a setting of no object
// (a static property, a record behind a handle), named by the property alone.
bool FiniteScriptValueOrRefuse(const Object* target, const char* property, const float* values, size_t count);
inline bool FiniteScriptValueOrRefuse(const Object& target, const char* property, const float* values, size_t count)
{
    return FiniteScriptValueOrRefuse(&target, property, values, count);
}
inline bool FiniteScriptValueOrRefuse(const Object& target, const char* property, std::initializer_list<float> values)
{
    return FiniteScriptValueOrRefuse(&target, property, values.begin(), values.size());
}
inline bool FiniteScriptValueOrRefuse(const char* property, std::initializer_list<float> values)
{
    return FiniteScriptValueOrRefuse(nullptr, property, values.begin(), values.size());
}
