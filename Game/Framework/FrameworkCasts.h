// Conversions between script objects and the framework's interfaces (C++ bases besides
// ScriptObject). Script code over Platform/ScriptRuntime.
#pragma once

#include "Platform/ScriptRuntime/ScriptCasts.h"

// A framework object seen as one of its interfaces (a C++ base), or null when it is none.
// Interfaces are bases besides ScriptObject, so the view is a cross-cast.
template <class I>
I* FrameworkInterfaceOf(ScriptObject* object)
{
    return dynamic_cast<I*>(object);
}

// The script object behind an interface pointer.
template <class I>
ScriptObject* FrameworkObjectOf(I* view)
{
    return dynamic_cast<ScriptObject*>(view);
}

// An object seen as a script class or interface T (null for another class).
template <class T>
T* FrameworkViewAs(ScriptObject* object)
{
    if constexpr (T::kScriptInterface)
        return dynamic_cast<T*>(object);
    else
        return static_cast<T*>(ScriptRuntime::ObjectViewAs(object, ScriptClassOf<T>()));
}
