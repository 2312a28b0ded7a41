// Small text and lookup helpers the script-side UI shares: messages with one "{0}" filled from
// a script string, and a class's own script method found by name (for the delegates the UI
// subscribes to engine events).
#pragma once

#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav::UI
{
inline ScriptString* FormatText(const char* format, ScriptString* argument)
{
    std::string text = format;
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, argument != nullptr ? ScriptRuntime::StringToUTF8(argument) : std::string());
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

template <class T>
const ScriptMethod* FindScriptMethod(const char* name)
{
    ScriptClass* klass = ScriptClassOf<T>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
    {
        ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::strcmp(ScriptRuntime::MethodGetName(method), name) == 0)
            return method;
    }
    return nullptr;
}
}
