/*
 * Each handler passes its own name to one log helper, and Update alone keeps state, the running
 * frame count. The handlers are written in the order of a component's life, but the order of the
 * log comes from the engine's calls, not from their order here.
 */
#include "Assets/Demos/EngineTour/Scripts/FrameCounter.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace
{
// RevazErevav.Debug.Log's path: level 0 is a plain message, attributed to this component.
void LogFrameCounterStep(FrameCounter* self, const std::string& text)
{
        InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}
}

void FrameCounter::Awake() { LogFrameCounterStep(this, "Awake"); }
void FrameCounter::OnEnable() { LogFrameCounterStep(this, "OnEnable"); }
void FrameCounter::Start() { LogFrameCounterStep(this, "Start"); }

void FrameCounter::Update()
{
    // Raised before it is logged, so from a count of 0 the first line reads "Update 1".
    ++m_Frames;
    LogFrameCounterStep(this, "Update " + std::to_string(m_Frames));
}

void FrameCounter::OnApplicationQuit() { LogFrameCounterStep(this, "OnApplicationQuit"); }
void FrameCounter::OnDisable() { LogFrameCounterStep(this, "OnDisable"); }
void FrameCounter::OnDestroy() { LogFrameCounterStep(this, "OnDestroy"); }

SCRIPT_MEMBERS(FrameCounter)
{
    SCRIPT_FIELD(m_Frames).Private();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnApplicationQuit);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnDestroy);
}
