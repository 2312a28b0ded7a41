/*
 * Formats clock readings as message openings. The clock is read at each call, and each result ends
 * in a blank so that the message can follow directly.
 */
#include "Game/DoodadBase/MessageStamps.h"

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck::MessageStamps
{
namespace
{
std::string Seconds(float seconds)
{
    return ScriptRuntime::FormatFloat(seconds, "");
}
}

std::string RealTimeInBraces()
{
    return "{" + Seconds(RevazErevav::Time::get_realtimeSinceStartup()) + "} ";
}

std::string EngineTimeInBrackets()
{
    return "[" + Seconds(RevazErevav::Time::get_time()) + "] ";
}

std::string RealTimeAndBlank()
{
    return Seconds(RevazErevav::Time::get_realtimeSinceStartup()) + " ";
}
}
