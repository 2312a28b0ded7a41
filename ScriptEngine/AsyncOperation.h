// Engine operations scripts wait for.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/YieldInstructions.h"

namespace RevazErevav
{
// An engine operation a script can wait for; m_Ptr (the first instance field) is the
// engine's reference-counted operation.
class AsyncOperation : public YieldInstruction
{
    SCRIPT_CLASS(AsyncOperation, YieldInstruction, kEngineAssemblyName, "RevazErevav", "AsyncOperation")
public:
    void* m_Ptr;
};
}
