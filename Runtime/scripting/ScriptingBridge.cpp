#include "Runtime/scripting/ScriptingBridge.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"

void RegisterInternalCall(const char* name, InternalCallFunction function)
{
    ScriptRuntime::AddInternalCall(name, function);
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
