// The engine, scripting included, started once for the script side's tests, with the
// scripting manager awake over the engine and game assemblies, so script code runs against
// the engine's own bindings.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Tests/Support/ScriptExceptionText.h"

namespace ScriptEngineTests
{
using ::RaisedBy;

inline ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

inline std::string UTF8(ScriptString* text)
{
    return ScriptRuntime::StringToUTF8(text);
}

// A script class's type object, as AddComponent and GetComponent take it.
inline System::Type* SystemTypeOfClass(ScriptClass* klass)
{
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(klass)));
}
}
