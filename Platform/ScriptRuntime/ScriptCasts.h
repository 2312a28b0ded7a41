// Type tests and checked casts of script objects: `obj is T`, `obj as T` (a view that gives
// null for another class) and `(T)obj`, which raises System.InvalidCastException. Arrays cast
// by their element class.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptRuntime
{
// Whether the object is of the class, derives from it or implements it; false for null.
bool ObjectIsInstanceOf(const ScriptObject* object, const ScriptClass* klass);
// The object when it is an instance of the class, else null.
ScriptObject* ObjectViewAs(ScriptObject* object, const ScriptClass* klass);
// The object when it is null or an instance of the class; raises System.InvalidCastException
// otherwise.
ScriptObject* ObjectCastTo(ScriptObject* object, const ScriptClass* klass);
// The array when it is null or its elements are of the element class (for references, also of
// a class derived from it); raises System.InvalidCastException otherwise, a non-array included.
ScriptArray* ArrayCastTo(ScriptObject* object, const ScriptClass* elementClass);
[[noreturn]] void RaiseInvalidCast();
}

// The typed forms; T is a script class (or, for the array cast, an element type as in
// ScriptArrayOf).
template <class T>
T* ScriptViewAs(ScriptObject* object)
{
    return static_cast<T*>(ScriptRuntime::ObjectViewAs(object, ScriptClassOf<T>()));
}

template <class T>
T* ScriptCastTo(ScriptObject* object)
{
    return static_cast<T*>(ScriptRuntime::ObjectCastTo(object, ScriptClassOf<T>()));
}

template <class E>
ScriptArrayOf<E>* ScriptArrayCastTo(ScriptObject* object)
{
    return ScriptArrayOf<E>::View(ScriptRuntime::ArrayCastTo(object, ScriptTypeOf<E>()->klass));
}

// typeof(T): the System.Type object of a C++ script type.
template <class T>
System::Type* ScriptSystemTypeOf()
{
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(ScriptTypeOf<T*>()));
}
