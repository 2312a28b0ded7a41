// What a call raised on the script side, for tests: "Namespace.Class: message" of the script
// exception, or "" when it raised none.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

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
