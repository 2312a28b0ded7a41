// What a call raised into script code, for tests of bindings and raise helpers: the exception's
// class as "Namespace.Name" and its message.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

struct RaisedScriptException
{
    std::string className;
    std::string message;
    bool operator==(const RaisedScriptException&) const = default;
    std::string ToString() const { return className + ": " + message; }
};

inline std::ostream& operator<<(std::ostream& out, const RaisedScriptException& raised)
{
    return out << raised.ToString();
}

// Class "(nothing raised)" when the call returns normally.
inline RaisedScriptException CatchScriptException(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ScriptThrownException& thrown)
    {
        ScriptObject* exception = thrown.GetException();
        ScriptClass* klass = ScriptRuntime::ObjectGetClass(exception);
        return {std::string(ScriptRuntime::ClassGetNamespace(klass)) + "." + ScriptRuntime::ClassGetName(klass),
                ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(exception))};
    }
    return {"(nothing raised)", ""};
}
