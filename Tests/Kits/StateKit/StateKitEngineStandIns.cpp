/*
 * Binds plain functions to script call names, so that script code can reach engine behaviours and
 * transforms and read a time that tests set. RegisterStateKitEngineStandIns is the way in: the
 * engine-backed calls give way to a binding that already exists, while the three Time calls are
 * bound regardless. Each engine-backed getter or setter first turns the script pointer into its
 * engine object. The Time functions share one clock, TestClock(), which they only read; moving it
 * forward is up to the caller.
 */
#include "Tests/Kits/StateKit/StateKitEngineStandIns.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptableObjectCreation.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace StateKitTests
{
namespace
{
bool StandInGetEnabled(ScriptingObjectPtr self)
{
    Behaviour* behaviour = ScriptingObjectToObject<Behaviour>(self);
    // A script object without an engine object behind it reads as disabled, and setting its flag
    // does nothing.
    return behaviour != nullptr && behaviour->GetEnabled();
}

void StandInSetEnabled(ScriptingObjectPtr self, bool enabled)
{
    if (Behaviour* behaviour = ScriptingObjectToObject<Behaviour>(self))
        behaviour->SetEnabled(enabled);
}

int32_t StandInChildCount(ScriptingObjectPtr self)
{
    Transform* transform = ScriptingObjectToObject<Transform>(self);
    // Zero for a missing transform lets a loop over the children end before it asks for one.
    return transform != nullptr ? transform->GetChildrenCount() : 0;
}

ScriptingObjectPtr StandInGetChild(ScriptingObjectPtr self, int32_t index)
{
    return GetScriptingWrapper(&ScriptingObjectToObject<Transform>(self)->GetChild(index));
}

ScriptingObjectPtr StandInLoadResource(ScriptingObjectPtr, ScriptingObjectPtr)
{
    return nullptr; // no resources ship with the tests
}

ScriptingObjectPtr StandInCreateScriptableObject(ScriptingObjectPtr systemType)
{
    return CreateScriptableObjectFromType(ScriptingClassFromSystemType(systemType));
}

// The clock is read at each call, so a change made between two calls shows at once.
float TestClockDeltaTime() { return TestClock().frameTime; }
float TestClockRealtime() { return TestClock().realtime; }
int32_t TestClockFrameCount() { return TestClock().frame; }

template <class F>
void RegisterStandInUnlessBound(const char* name, F* function)
{
    // The check sees only what is bound at this moment, so an engine that binds these names itself
    // has to do so first to be preferred.
    if (ScriptRuntime::FindInternalCallExact(name) == nullptr)
        ScriptRuntime::AddInternalCall(name, reinterpret_cast<const void*>(function));
}
}

StateKitTestClock& TestClock()
{
    // Made on first use and kept for the whole process, so its values carry over from one test to
    // the next until someone sets them.
    static StateKitTestClock clock;
    return clock;
}

void RegisterStateKitEngineStandIns()
{
    RegisterStandInUnlessBound("RevazErevav.Behaviour::get_enabled", &StandInGetEnabled);
    RegisterStandInUnlessBound("RevazErevav.Behaviour::set_enabled", &StandInSetEnabled);
    RegisterStandInUnlessBound("RevazErevav.Transform::get_childCount", &StandInChildCount);
    RegisterStandInUnlessBound("RevazErevav.Transform::GetChild", &StandInGetChild);
    RegisterStandInUnlessBound("RevazErevav.Resources::Load", &StandInLoadResource);
    RegisterStandInUnlessBound("RevazErevav.ScriptableObject::CreateInstanceFromType", &StandInCreateScriptableObject);
    // Frame times are the caller's, bound or not, so they are exact.
    ScriptRuntime::AddInternalCall("RevazErevav.Time::get_deltaTime", reinterpret_cast<const void*>(&TestClockDeltaTime));
    ScriptRuntime::AddInternalCall("RevazErevav.Time::get_realtimeSinceStartup",
                                   reinterpret_cast<const void*>(&TestClockRealtime));
    ScriptRuntime::AddInternalCall("RevazErevav.Time::get_frameCount",
                                   reinterpret_cast<const void*>(&TestClockFrameCount));
}
}
