// Members of Time: each one internal call.
#include "ScriptEngine/Time.h"

#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
EngineCall<float()> s_TimeGetTime("RevazErevav.Time::get_time()");
EngineCall<float()> s_TimeGetTimeSinceLevelLoad("RevazErevav.Time::get_timeSinceLevelLoad()");
EngineCall<float()> s_TimeGetDeltaTime("RevazErevav.Time::get_deltaTime()");
EngineCall<float()> s_TimeGetUnscaledTime("RevazErevav.Time::get_unscaledTime()");
EngineCall<float()> s_TimeGetUnscaledDeltaTime("RevazErevav.Time::get_unscaledDeltaTime()");
EngineCall<float()> s_TimeGetFixedDeltaTime("RevazErevav.Time::get_fixedDeltaTime()");
EngineCall<void(float)> s_TimeSetFixedDeltaTime("RevazErevav.Time::set_fixedDeltaTime(System.Single)");
EngineCall<float()> s_TimeGetMaximumDeltaTime("RevazErevav.Time::get_maximumDeltaTime()");
EngineCall<void(float)> s_TimeSetMaximumDeltaTime("RevazErevav.Time::set_maximumDeltaTime(System.Single)");
EngineCall<float()> s_TimeGetSmoothDeltaTime("RevazErevav.Time::get_smoothDeltaTime()");
EngineCall<float()> s_TimeGetTimeScale("RevazErevav.Time::get_timeScale()");
EngineCall<void(float)> s_TimeSetTimeScale("RevazErevav.Time::set_timeScale(System.Single)");
EngineCall<int32_t()> s_TimeGetFrameCount("RevazErevav.Time::get_frameCount()");
EngineCall<float()> s_TimeGetRealtimeSinceStartup("RevazErevav.Time::get_realtimeSinceStartup()");
}

SCRIPT_MEMBERS(Time)
{
    SCRIPT_METHOD(get_time);
    SCRIPT_METHOD(get_timeSinceLevelLoad);
    SCRIPT_METHOD(get_deltaTime);
    SCRIPT_METHOD(get_unscaledTime);
    SCRIPT_METHOD(get_unscaledDeltaTime);
    SCRIPT_METHOD(get_fixedDeltaTime);
    SCRIPT_METHOD(set_fixedDeltaTime);
    SCRIPT_METHOD(get_maximumDeltaTime);
    SCRIPT_METHOD(set_maximumDeltaTime);
    SCRIPT_METHOD(get_smoothDeltaTime);
    SCRIPT_METHOD(get_timeScale);
    SCRIPT_METHOD(set_timeScale);
    SCRIPT_METHOD(get_frameCount);
    SCRIPT_METHOD(get_realtimeSinceStartup);
}

float Time::get_time()
{
    return s_TimeGetTime();
}

float Time::get_timeSinceLevelLoad()
{
    return s_TimeGetTimeSinceLevelLoad();
}

float Time::get_deltaTime()
{
    return s_TimeGetDeltaTime();
}

float Time::get_unscaledTime()
{
    return s_TimeGetUnscaledTime();
}

float Time::get_unscaledDeltaTime()
{
    return s_TimeGetUnscaledDeltaTime();
}

float Time::get_fixedDeltaTime()
{
    return s_TimeGetFixedDeltaTime();
}

void Time::set_fixedDeltaTime(float value)
{
    s_TimeSetFixedDeltaTime(value);
}

float Time::get_maximumDeltaTime()
{
    return s_TimeGetMaximumDeltaTime();
}

void Time::set_maximumDeltaTime(float value)
{
    s_TimeSetMaximumDeltaTime(value);
}

float Time::get_smoothDeltaTime()
{
    return s_TimeGetSmoothDeltaTime();
}

float Time::get_timeScale()
{
    return s_TimeGetTimeScale();
}

void Time::set_timeScale(float value)
{
    s_TimeSetTimeScale(value);
}

int32_t Time::get_frameCount()
{
    return s_TimeGetFrameCount();
}

float Time::get_realtimeSinceStartup()
{
    return s_TimeGetRealtimeSinceStartup();
}
}
