#include "Runtime/scripting/ScriptingBridge.h"

#include <unordered_map>

namespace
{
std::unordered_map<std::string, InternalCallFunction>& InternalCalls()
{
    static std::unordered_map<std::string, InternalCallFunction> calls;
    return calls;
}
}

void RegisterInternalCall(const char* name, InternalCallFunction function)
{
    InternalCalls()[name] = function;
}

InternalCallFunction FindInternalCall(const std::string& name)
{
    auto found = InternalCalls().find(name);
    return found != InternalCalls().end() ? found->second : nullptr;
}

int GetInternalCallCount()
{
    return static_cast<int>(InternalCalls().size());
}
