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

std::string GameTimePrefix(float gameTime)
{
    return "[" + ScriptRuntime::FormatFloat(gameTime, "") + "]";
}
}
