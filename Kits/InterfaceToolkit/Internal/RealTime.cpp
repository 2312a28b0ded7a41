/*
 * Forwards both getters to the engine's unscaled clock and registers them by name for the script
 * side.
 */
#include "Kits/InterfaceToolkit/Internal/RealTime.h"

#include "ScriptEngine/Time.h"

float RealTime::get_time()
{
    return RevazErevav::Time::get_unscaledTime();
}

float RealTime::get_deltaTime()
{
    return RevazErevav::Time::get_unscaledDeltaTime();
}

SCRIPT_MEMBERS(RealTime)
{
    SCRIPT_METHOD(get_time);
    SCRIPT_METHOD(get_deltaTime);
}
