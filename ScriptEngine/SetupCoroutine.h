// Reflective calls by name the engine makes for coroutines and messages.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
// The reflective calls the engine makes when it has a name and an argument but no exact
// method match: the method is found by name and parameter count, and the argument is
// converted the way script reflection does (identity, widening numbers, derived classes).
class SetupCoroutine : public ScriptObject
{
    SCRIPT_CLASS(SetupCoroutine, ScriptObject, kEngineAssemblyName, "RevazErevav", "SetupCoroutine")
public:
    static ScriptObject* InvokeMember(ScriptObject* behaviour, ScriptString* name, ScriptObject* variable);
    static ScriptObject* InvokeStatic(System::Type* klass, ScriptString* name, ScriptObject* variable);
};
}
