// Script-defined assets: a class deriving from ScriptableObject is an engine object without a
// game object. Made by CreateInstance; `new` works too, with a warning.
#pragma once

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
class ScriptableObject : public Object
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ScriptableObject, Object, kEngineAssemblyName, "RevazErevav", "ScriptableObject")
public:
    // Binds a new engine object to this script object unless the engine made it (and bound it)
    // already; warns that CreateInstance is the way.
    ScriptableObject();

    static void Internal_CreateScriptableObject(ScriptableObject* self);
    // Null, with the engine's error logged, for an unknown or unsuitable class.
    static ScriptableObject* CreateInstance(ScriptString* className);
    static ScriptableObject* CreateInstance(System::Type* type) { return CreateInstanceFromType(type); }
    static ScriptableObject* CreateInstanceFromType(System::Type* type);
    template <class T>
    static T* CreateInstance()
    {
        return ScriptCastTo<T>(CreateInstance(ScriptSystemTypeOf<T>()));
    }
};
}
