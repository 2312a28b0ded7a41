// Members of Time: each one internal call.
#include "ScriptEngine/Time.h"

#include "Platform/ScriptRuntime/InternalCalls/TimeCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// Gives scripts static access to the engine's frame clocks, step lengths, time scale and frame
// count. Nothing is cached or computed here, so each read asks the engine again. The three setters
// pass their value on unchanged, and the limits noted in the header are applied behind the call.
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
    return CallEngine<InternalCalls::Time::get_time>();
}

float Time::get_timeSinceLevelLoad()
{
    return CallEngine<InternalCalls::Time::get_timeSinceLevelLoad>();
}

float Time::get_deltaTime()
{
    return CallEngine<InternalCalls::Time::get_deltaTime>();
}

float Time::get_unscaledTime()
{
    return CallEngine<InternalCalls::Time::get_unscaledTime>();
}

float Time::get_unscaledDeltaTime()
{
    return CallEngine<InternalCalls::Time::get_unscaledDeltaTime>();
}

float Time::get_fixedDeltaTime()
{
    return CallEngine<InternalCalls::Time::get_fixedDeltaTime>();
}

// A script that needs the step in force should read it back after writing: 0 is stored as 0.0001,
// and 20 as 10.
void Time::set_fixedDeltaTime(float value)
{
    CallEngine<InternalCalls::Time::set_fixedDeltaTime>(value);
}

float Time::get_maximumDeltaTime()
{
    return CallEngine<InternalCalls::Time::get_maximumDeltaTime>();
}

// The result depends on the fixed step as well, so a value written below that step does not read
// back as written.
void Time::set_maximumDeltaTime(float value)
{
    CallEngine<InternalCalls::Time::set_maximumDeltaTime>(value);
}

float Time::get_smoothDeltaTime()
{
    return CallEngine<InternalCalls::Time::get_smoothDeltaTime>();
}

float Time::get_timeScale()
{
    return CallEngine<InternalCalls::Time::get_timeScale>();
}

// Returns nothing, so a refused value, such as 101, shows only in the error message.
void Time::set_timeScale(float value)
{
    CallEngine<InternalCalls::Time::set_timeScale>(value);
}

int32_t Time::get_frameCount()
{
    return CallEngine<InternalCalls::Time::get_frameCount>();
}

float Time::get_realtimeSinceStartup()
{
    return CallEngine<InternalCalls::Time::get_realtimeSinceStartup>();
}
}
