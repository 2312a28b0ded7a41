// The internal calls of RevazErevav.Time: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::Time
{
DECLARE_INTERNAL_CALL(get_time, "RevazErevav.Time::get_time()", float());
DECLARE_INTERNAL_CALL(get_timeSinceLevelLoad, "RevazErevav.Time::get_timeSinceLevelLoad()", float());
DECLARE_INTERNAL_CALL(get_deltaTime, "RevazErevav.Time::get_deltaTime()", float());
DECLARE_INTERNAL_CALL(get_unscaledTime, "RevazErevav.Time::get_unscaledTime()", float());
DECLARE_INTERNAL_CALL(get_unscaledDeltaTime, "RevazErevav.Time::get_unscaledDeltaTime()", float());
DECLARE_INTERNAL_CALL(get_fixedDeltaTime, "RevazErevav.Time::get_fixedDeltaTime()", float());
DECLARE_INTERNAL_CALL(set_fixedDeltaTime, "RevazErevav.Time::set_fixedDeltaTime(System.Single)", void(float));
DECLARE_INTERNAL_CALL(get_maximumDeltaTime, "RevazErevav.Time::get_maximumDeltaTime()", float());
DECLARE_INTERNAL_CALL(set_maximumDeltaTime, "RevazErevav.Time::set_maximumDeltaTime(System.Single)", void(float));
DECLARE_INTERNAL_CALL(get_smoothDeltaTime, "RevazErevav.Time::get_smoothDeltaTime()", float());
DECLARE_INTERNAL_CALL(get_timeScale, "RevazErevav.Time::get_timeScale()", float());
DECLARE_INTERNAL_CALL(set_timeScale, "RevazErevav.Time::set_timeScale(System.Single)", void(float));
DECLARE_INTERNAL_CALL(get_frameCount, "RevazErevav.Time::get_frameCount()", int32_t());
DECLARE_INTERNAL_CALL(get_realtimeSinceStartup, "RevazErevav.Time::get_realtimeSinceStartup()", float());
}
