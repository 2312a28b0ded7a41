/*
 * Formats a clock reading and wraps it in marks. The variants are built on TimePrefix and
 * RealTimeStamp, so a change to either reaches each prefix made from it.
 */
#include "Game/Framework/LogPrefixes.h"

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"

namespace Framework
{
std::string TimePrefix()
{
    return "[" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), "") + "]";
}

std::string EngineTimePrefix()
{
    return TimePrefix() + " ";
}

// A reading of 12.5 gives "[12.5]" with no blank after it; the caller adds its own.
std::string GameTimePrefix(float gameTime)
{
    return "[" + ScriptRuntime::FormatFloat(gameTime, "") + "]";
}

std::string RealTimeStamp()
{
    return ScriptRuntime::FormatFloat(RevazErevav::Time::get_realtimeSinceStartup(), "");
}

std::string RealTimeAndBlank()
{
    return RealTimeStamp() + " ";
}

std::string RealTimeInBraces()
{
    return "{" + RealTimeStamp() + "} ";
}

std::string RealTimeInBrackets()
{
    return "[" + RealTimeStamp() + "] ";
}
}
