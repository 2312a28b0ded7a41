#include "Runtime/scripting/bindings/TimeBindings.h"

#include <cstdint>

#include "Runtime/core/time/TimeManager.h"

namespace
{
float Time_get_time()
{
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
    return static_cast<float>(GetTimeManager().GetRealtimeSinceStartup());
}

template <class F>
InternalCallFunction TimeEntry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kTimeCalls[] = {
    {"RevazErevav.Time::get_time", TimeEntry(&Time_get_time)},
    {"RevazErevav.Time::get_timeSinceLevelLoad", TimeEntry(&Time_get_timeSinceLevelLoad)},
    {"RevazErevav.Time::get_deltaTime", TimeEntry(&Time_get_deltaTime)},
    {"RevazErevav.Time::get_unscaledTime", TimeEntry(&Time_get_unscaledTime)},
    {"RevazErevav.Time::get_unscaledDeltaTime", TimeEntry(&Time_get_unscaledDeltaTime)},
    {"RevazErevav.Time::get_fixedDeltaTime", TimeEntry(&Time_get_fixedDeltaTime)},
    {"RevazErevav.Time::set_fixedDeltaTime", TimeEntry(&Time_set_fixedDeltaTime)},
    {"RevazErevav.Time::get_maximumDeltaTime", TimeEntry(&Time_get_maximumDeltaTime)},
    {"RevazErevav.Time::set_maximumDeltaTime", TimeEntry(&Time_set_maximumDeltaTime)},
    {"RevazErevav.Time::get_smoothDeltaTime", TimeEntry(&Time_get_smoothDeltaTime)},
    {"RevazErevav.Time::get_timeScale", TimeEntry(&Time_get_timeScale)},
    {"RevazErevav.Time::set_timeScale", TimeEntry(&Time_set_timeScale)},
    {"RevazErevav.Time::get_frameCount", TimeEntry(&Time_get_frameCount)},
    {"RevazErevav.Time::get_realtimeSinceStartup", TimeEntry(&Time_get_realtimeSinceStartup)},
};

const InternalCallGroup kTimeBindingGroups[] = {
    {"RevazErevav.Time", kTimeCalls},
};
}

std::span<const InternalCallGroup> GetTimeBindingGroups()
{
    return kTimeBindingGroups;
}
