/*
 * Forwards the script-side time properties to the engine's time manager. The manager is fetched
 * anew in each call and no value is kept here, so a script sees whatever the manager holds at that
 * moment. Setters hand the script's number on as it is.
 */
#include "Runtime/scripting/bindings/TimeBindings.h"

#include <cstdint>

#include "Platform/ScriptRuntime/InternalCalls/TimeCalls.h"
#include "Runtime/core/time/TimeManager.h"

namespace
{
float Time_get_time()
{
    // Script code receives a float, whose steps widen as the clock grows: from 65536 seconds,
    // about 18 hours, neighbouring values lie 1/128 of a second apart.
    return static_cast<float>(GetTimeManager().GetCurTime());
}

float Time_get_timeSinceLevelLoad()
{
    return static_cast<float>(GetTimeManager().GetTimeSinceLevelLoad());
}

float Time_get_deltaTime()
{
    return GetTimeManager().GetDeltaTime();
}

float Time_get_unscaledTime()
{
    return static_cast<float>(GetTimeManager().GetUnscaledTime());
}

float Time_get_unscaledDeltaTime()
{
    return static_cast<float>(GetTimeManager().GetUnscaledDeltaTime());
}

float Time_get_fixedDeltaTime()
{
    return GetTimeManager().GetFixedDeltaTime();
}

void Time_set_fixedDeltaTime(float seconds)
{
    // Nothing is clamped here; what becomes of the step is up to the manager.
    GetTimeManager().SetFixedTimestep(seconds);
}

float Time_get_maximumDeltaTime()
{
    return GetTimeManager().GetMaximumDeltaTime();
}

void Time_set_maximumDeltaTime(float seconds)
{
    GetTimeManager().SetMaximumDeltaTime(seconds);
}

float Time_get_smoothDeltaTime()
{
    return GetTimeManager().GetSmoothDeltaTime();
}

float Time_get_timeScale()
{
    return GetTimeManager().GetTimeScale();
}

void Time_set_timeScale(float scale)
{
    GetTimeManager().SetTimeScale(scale);
}

int32_t Time_get_frameCount()
{
    return GetTimeManager().GetFrameCount();
}

float Time_get_realtimeSinceStartup()
{
    // The narrowing to float matters when a script subtracts two readings: the difference can be
    // no finer than the float steps at that size.
    return static_cast<float>(GetTimeManager().GetRealtimeSinceStartup());
}

// A new property needs its function above and a line here; one that can also be written takes two
// lines, as timeScale does.
const InternalCallEntry kTimeCalls[] = {
    BindInternalCall<InternalCalls::Time::get_time>(&Time_get_time),
    BindInternalCall<InternalCalls::Time::get_timeSinceLevelLoad>(&Time_get_timeSinceLevelLoad),
    BindInternalCall<InternalCalls::Time::get_deltaTime>(&Time_get_deltaTime),
    BindInternalCall<InternalCalls::Time::get_unscaledTime>(&Time_get_unscaledTime),
    BindInternalCall<InternalCalls::Time::get_unscaledDeltaTime>(&Time_get_unscaledDeltaTime),
    BindInternalCall<InternalCalls::Time::get_fixedDeltaTime>(&Time_get_fixedDeltaTime),
    BindInternalCall<InternalCalls::Time::set_fixedDeltaTime>(&Time_set_fixedDeltaTime),
    BindInternalCall<InternalCalls::Time::get_maximumDeltaTime>(&Time_get_maximumDeltaTime),
    BindInternalCall<InternalCalls::Time::set_maximumDeltaTime>(&Time_set_maximumDeltaTime),
    BindInternalCall<InternalCalls::Time::get_smoothDeltaTime>(&Time_get_smoothDeltaTime),
    BindInternalCall<InternalCalls::Time::get_timeScale>(&Time_get_timeScale),
    BindInternalCall<InternalCalls::Time::set_timeScale>(&Time_set_timeScale),
    BindInternalCall<InternalCalls::Time::get_frameCount>(&Time_get_frameCount),
    BindInternalCall<InternalCalls::Time::get_realtimeSinceStartup>(&Time_get_realtimeSinceStartup),
};

const InternalCallGroup kTimeBindingGroups[] = {
    {"RevazErevav.Time", kTimeCalls},
};
}

std::span<const InternalCallGroup> GetTimeBindingGroups()
{
    // The span refers to a static array, so it stays valid after the return.
    return kTimeBindingGroups;
}
