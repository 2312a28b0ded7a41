// The typed forms of the component and object lookups: each passes typeof(T) to its untyped
// form and converts the result. Single lookups of the game object view the result as T (null for
// another class); the others cast it (System.InvalidCastException for another class).
#pragma once

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Resources.h"

namespace RevazErevav
{
namespace TypedLookupsDetail
{
template <class E>
ScriptObject* ArrayObject(ScriptArrayOf<E>* array)
{
    return reinterpret_cast<ScriptArray*>(array);
}

// The component's game object; a component without one raises the null-reference error.
inline GameObject& GameObjectOrRaise(Component& component)
{
    GameObject* gameObject = component.get_gameObject();
    if (gameObject == nullptr)
        ScriptRuntime::RaiseNullReference();
    return *gameObject;
}
}

template <class T>
T* Object::FindObjectOfType()
{
    return ScriptCastTo<T>(FindObjectOfType(ScriptSystemTypeOf<T>()));
}

template <class T>
ScriptArrayOf<T*>* Object::FindObjectsOfType()
{
    return Resources::ConvertObjects<T>(FindObjectsOfType(ScriptSystemTypeOf<T>()));
}

template <class T>
T* Component::GetComponent()
{
    return ScriptViewAs<T>(GetComponent(ScriptSystemTypeOf<T>()));
}

template <class T>
T* Component::GetComponentInChildren()
{
    return ScriptCastTo<T>(GetComponentInChildren(ScriptSystemTypeOf<T>()));
}

template <class T>
T* Component::GetComponentInParent()
{
    return ScriptCastTo<T>(GetComponentInParent(ScriptSystemTypeOf<T>()));
}

template <class T>
ScriptArrayOf<T*>* Component::GetComponents()
{
    return ScriptArrayCastTo<T*>(
        TypedLookupsDetail::ArrayObject(GetComponentsWithCorrectReturnType(ScriptSystemTypeOf<T>())));
}

template <class T>
void Component::GetComponents(System::Collections::Generic::List<T*>* results)
{
    System::Type* type = ScriptSystemTypeOf<T>();
    GetComponentsForListInternal(type, type, false, true, results);
}

template <class T>
ScriptArrayOf<T*>* Component::GetComponentsInChildren()
{
    return GetComponentsInChildren<T>(false);
}

template <class T>
ScriptArrayOf<T*>* Component::GetComponentsInChildren(bool includeInactive)
{
    return TypedLookupsDetail::GameObjectOrRaise(*this).GetComponentsInChildren<T>(includeInactive);
}

template <class T>
void Component::GetComponentsInChildren(System::Collections::Generic::List<T*>* results)
{
    GetComponentsInChildren<T>(false, results);
}

template <class T>
void Component::GetComponentsInChildren(bool includeInactive, System::Collections::Generic::List<T*>* result)
{
    TypedLookupsDetail::GameObjectOrRaise(*this).GetComponentsInChildren<T>(includeInactive, result);
}

template <class T>
T* GameObject::GetComponent()
{
    return ScriptViewAs<T>(GetComponent(ScriptSystemTypeOf<T>()));
}

template <class T>
T* GameObject::GetComponentInChildren()
{
    return ScriptViewAs<T>(GetComponentInChildren(ScriptSystemTypeOf<T>()));
}

template <class T>
T* GameObject::GetComponentInParent()
{
    return ScriptViewAs<T>(GetComponentInParent(ScriptSystemTypeOf<T>()));
}

template <class T>
ScriptArrayOf<T*>* GameObject::GetComponents()
{
    return ScriptArrayCastTo<T*>(GetComponentsInternal(ScriptSystemTypeOf<T>(), true, false, true, false));
}

template <class T>
void GameObject::GetComponents(System::Collections::Generic::List<T*>* results)
{
    System::Type* type = ScriptSystemTypeOf<T>();
    GetComponentsForListInternal(type, type, false, true, false, results);
}

template <class T>
ScriptArrayOf<T*>* GameObject::GetComponentsInChildren()
{
    return GetComponentsInChildren<T>(false);
}

template <class T>
ScriptArrayOf<T*>* GameObject::GetComponentsInChildren(bool includeInactive)
{
    return ScriptArrayCastTo<T*>(GetComponentsInternal(ScriptSystemTypeOf<T>(), true, true, includeInactive, false));
}

template <class T>
void GameObject::GetComponentsInChildren(bool includeInactive, System::Collections::Generic::List<T*>* results)
{
    System::Type* type = ScriptSystemTypeOf<T>();
    GetComponentsForListInternal(type, type, true, includeInactive, false, results);
}

template <class T>
void GameObject::GetComponentsInParent(bool includeInactive, System::Collections::Generic::List<T*>* results)
{
    System::Type* type = ScriptSystemTypeOf<T>();
    GetComponentsForListInternal(type, type, true, includeInactive, true, results);
}

template <class T>
T* GameObject::AddComponent()
{
    return ScriptViewAs<T>(AddComponent(ScriptSystemTypeOf<T>()));
}
}
