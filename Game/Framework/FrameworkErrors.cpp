/*
 * Each function hands an exception class of the System namespace and its message to the runtime's
 * RaiseNew, so control does not come back to the caller.
 */
#include "Game/Framework/FrameworkErrors.h"

namespace Framework
{
void Raise(const char* name, const std::string& message)
{
    ScriptRuntime::RaiseNew("System", name, message.c_str());
}

void RaiseNotSupported(const char* message)
{
    ScriptRuntime::RaiseNew("System", "NotSupportedException", message);
}

void RaiseNotImplemented(const char* message)
{
    ScriptRuntime::RaiseNew("System", "NotImplementedException", message);
}
}
