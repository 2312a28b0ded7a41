#include "Game/Interface/HudFades.h"

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"

std::string Corvane::Speck::HudRealTime()
{
    return ScriptRuntime::FormatFloat(RevazErevav::Time::get_realtimeSinceStartup(), "");
}

SCRIPT_MEMBERS(Corvane::Speck::HudFadeState)
{
    SCRIPT_FIELD(elapsed).NotSerialized();
    SCRIPT_FIELD(startAlpha).NotSerialized();
}
