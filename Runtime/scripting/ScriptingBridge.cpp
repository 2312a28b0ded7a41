#include "Runtime/scripting/ScriptingBridge.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/logging/Log.h"

namespace
{
// The scripting runtime's own errors (a class it cannot instantiate, a bad array length)
// go to the engine log once the engine is linked in.
void LogScriptRuntimeError(const char* message)
{
    LogError(message);
}

const bool s_ScriptRuntimeLogConnected = [] {
    ScriptRuntime::SetLogHook(&LogScriptRuntimeError);
    return true;
}();
}

void RegisterInternalCall(const char* name, InternalCallFunction function, const void* declaration)
{
    ScriptRuntime::AddInternalCall(name, function, declaration);
}

InternalCallFunction FindInternalCall(const std::string& name)
{
    return ScriptRuntime::FindInternalCallExact(name.c_str());
}

InternalCallFunction ResolveInternalCall(const std::string& lookupName)
{
    return ScriptRuntime::ResolveInternalCall(lookupName.c_str());
}

int GetInternalCallCount()
{
    return ScriptRuntime::GetInternalCallCount();
}
