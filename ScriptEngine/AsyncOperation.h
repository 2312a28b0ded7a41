// Engine operations scripts wait for.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/YieldInstructions.h"

namespace RevazErevav
{
// An engine operation a script can wait for; m_Ptr (the first instance field) is the
// engine's reference-counted operation, of which this handle owns one reference.
class AsyncOperation : public YieldInstruction
{
    SCRIPT_CLASS(AsyncOperation, YieldInstruction, kEngineAssemblyName, "RevazErevav", "AsyncOperation")
public:
    void* m_Ptr;

    // Gives up the handle's reference.
    void InternalDestroy();
    bool get_isDone();
    // From 0 to 1.
    float get_progress();
    // The handle's end: its reference goes, and nothing raised on the way escapes.
    void Finalize();
};
}
