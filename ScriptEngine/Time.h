// The engine's clocks as scripts read and set them.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
class Time : public ScriptObject
{
    SCRIPT_CLASS(Time, ScriptObject, kEngineAssemblyName, "RevazErevav", "Time")
public:
    static float get_time();
    static float get_timeSinceLevelLoad();
    static float get_deltaTime();
    static float get_unscaledTime();
    static float get_unscaledDeltaTime();
    // Written values are kept within 0.0001 .. 10 seconds.
    static float get_fixedDeltaTime();
    static void set_fixedDeltaTime(float value);
    // Never below the fixed step.
    static float get_maximumDeltaTime();
    static void set_maximumDeltaTime(float value);
    static float get_smoothDeltaTime();
    // A value outside 0 .. 100 is refused with an error message.
    static float get_timeScale();
    static void set_timeScale(float value);
    static int32_t get_frameCount();
    static float get_realtimeSinceStartup();
};
}
