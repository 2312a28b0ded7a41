// Helpers the sources of DefaultNetworkServiceImpl and ManagedNetworkRequest share.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"

inline constexpr float kNetworkNever = 3.4028235e38f;

inline float NetworkNow()
{
    return RevazErevav::Time::get_time();
}

inline std::string NetworkNumber(float value)
{
    return ScriptRuntime::FormatFloat(value, "");
}
