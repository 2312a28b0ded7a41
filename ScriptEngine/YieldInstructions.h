// What a coroutine may yield: the base, the running coroutine and the waits.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
// What a coroutine may yield to wait for something other than the next frame.
class YieldInstruction : public ScriptObject
{
    SCRIPT_CLASS(YieldInstruction, ScriptObject, kEngineAssemblyName, "RevazErevav", "YieldInstruction")
};

// A running coroutine as scripts see it; m_Ptr is the engine's coroutine record, set by the
// engine alone. The engine's finalizer of this object releases the record.
class Coroutine : public YieldInstruction
{
    SCRIPT_CLASS(Coroutine, YieldInstruction, kEngineAssemblyName, "RevazErevav", "Coroutine")
public:
    void* m_Ptr;

    // The engine may free the record once it has finished.
    void ReleaseCoroutine();
};

class WaitForSeconds : public YieldInstruction
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WaitForSeconds, YieldInstruction, kEngineAssemblyName, "RevazErevav",
                                   "WaitForSeconds")
public:
    WaitForSeconds() = default;
    explicit WaitForSeconds(float seconds) : m_Seconds(seconds) {}

    float m_Seconds;
};

class WaitForFixedUpdate : public YieldInstruction
{
    SCRIPT_CLASS(WaitForFixedUpdate, YieldInstruction, kEngineAssemblyName, "RevazErevav", "WaitForFixedUpdate")
};

class WaitForEndOfFrame : public YieldInstruction
{
    SCRIPT_CLASS(WaitForEndOfFrame, YieldInstruction, kEngineAssemblyName, "RevazErevav", "WaitForEndOfFrame")
};
}
