/*
 * Resolves the script references that internal calls receive into engine objects and checks other
 * values scripts hand in. The conversions come in pairs: the plain form gives a pointer for
 * callers that handle null themselves, the OrThrow form a reference for those that need the
 * object. The typed ones are named front ends to one template. The remaining helpers either raise
 * a script exception or, for numbers that are not finite, log an error and report the refusal.
 */
#include "Runtime/scripting/bindings/BindingSupport.h"

#include <string>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Finite.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingQueries.h"

Object* ScriptingObjectToObject(ScriptingObjectPtr scriptObject)
{
    // The explicit template argument matters: without it the call would pick this very function
    // and recurse without end. The same holds for the OrThrow form below.
    return ScriptingObjectToObject<Object>(scriptObject);
}

Object& ScriptingObjectToObjectOrThrow(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObjectOrThrow<Object>(scriptObject);
}

Component* ScriptingObjectToComponent(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObject<Component>(scriptObject);
}

Component& ScriptingObjectToComponentOrThrow(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObjectOrThrow<Component>(scriptObject);
}

GameObject* ScriptingObjectToGameObject(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObject<GameObject>(scriptObject);
}

GameObject& ScriptingObjectToGameObjectOrThrow(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObjectOrThrow<GameObject>(scriptObject);
}

Transform* ScriptingObjectToTransform(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObject<Transform>(scriptObject);
}

Transform& ScriptingObjectToTransformOrThrow(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObjectOrThrow<Transform>(scriptObject);
}

Behaviour* ScriptingObjectToBehaviour(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObject<Behaviour>(scriptObject);
}

Behaviour& ScriptingObjectToBehaviourOrThrow(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObjectOrThrow<Behaviour>(scriptObject);
}

ScriptBehaviour* ScriptingObjectToScriptBehaviour(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObject<ScriptBehaviour>(scriptObject);
}

ScriptBehaviour& ScriptingObjectToScriptBehaviourOrThrow(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObjectOrThrow<ScriptBehaviour>(scriptObject);
}

InstanceID ScriptingObjectToInstanceID(ScriptingObjectPtr scriptObject)
{
    // Reads the id stored in the script object without resolving the engine object, so it also
    // serves when that object has been destroyed.
    return GetScriptingObjectInstanceID(scriptObject);
}

GameObject& GetGameObjectOrThrow(Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    // Raising leaves the function, so the dereference below is reached only with a game object.
    if (gameObject == nullptr)
        RaiseDarevException("The component is not attached to any game object!");
    return *gameObject;
}

void* ScriptingRawPointerOrThrow(ScriptingObjectPtr scriptObject, int32_t pointerOffset)
{
    // A null script object and a null field end in the same exception. The field is read as an
    // untyped pointer, so the caller must pass the offset that belongs to this script class and
    // cast the result to the type stored there.
    void* pointer = scriptObject != nullptr ? ScriptingFieldAt<void*>(scriptObject, pointerOffset) : nullptr;
    if (pointer == nullptr)
        RaiseNullReferenceException("GetRef");
    return pointer;
}

ScriptingClassPtr ScriptingClassFromTypeOrThrow(ScriptingObjectPtr systemType)
{
    // Tested first, so a null type reaches the script as an argument error instead of being passed
    // to the lookup.
    if (systemType == nullptr)
        RaiseArgumentException("Type cannot be null.");
    return ScriptingClassFromSystemType(systemType);
}

bool FiniteScriptValueOrRefuse(const Object* target, const char* property, const float* values, size_t count)
{
    // One bad component refuses the whole set: of (1, infinity, 2) nothing is taken. This function
    // only reports, so the caller must skip its assignment when the result is false; that is what
    // makes the logged "left as it was" true.
    if (AllFinite(values, count))
        return true;
    std::string given;
    // Lists all the values, not just the bad ones, with the separator added from the second on.
    for (size_t i = 0; i < count; ++i)
        given += (given.empty() ? "" : ", ") + FormatString("%g", values[i]);
    // Without a target there is no name to print and no instance id to attach to the error.
    if (target == nullptr)
        LogError(FormatString("%s cannot take (%s): it is left as it was", property, given.c_str()));
    else
        LogError(FormatString("%s of '%s' cannot take (%s): it is left as it was", property, target->GetName(),
                              given.c_str()),
                 target->GetInstanceID());
    return false;
}
