// The engine, scripting included, started once for the script side's tests, with the
// scripting manager awake over the engine and game assemblies, so script code runs against
// the engine's own bindings.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptEngineTests
{
// Runs the call and returns the script exception it raised as "Namespace.Class: message",
// or "" when it raised none.
template <class Call>
std::string RaisedBy(Call&& call)
{
    try
    {
        call();
    }
    catch (const ScriptThrownException& thrown)
    {
        ScriptClass* klass = ScriptRuntime::ObjectGetClass(thrown.GetException());
        return std::string(ScriptRuntime::ClassGetNamespace(klass)) + "." + ScriptRuntime::ClassGetName(klass) + ": " +
               ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(thrown.GetException()));
    }
    return "";
}

inline ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

inline std::string UTF8(ScriptString* text)
{
    return ScriptRuntime::StringToUTF8(text);
}
}
