// Helpers the sources of SetMaterialAlpha, SetMaterialColor and SetMaterialFloat share.
#pragma once

#include <string>

#include "Game/Framework/FrameworkLog.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
// Goes through the script runtime's formatter because std::to_string would print 0.5 as
// "0.500000".
inline std::string FloatText(float value)
{
    return ScriptRuntime::FormatFloat(value, "");
}

// Takes both values as finished text, so floats and colours share it. At frame 120, kind "color"
// with "1" and "0.5" logs "120 Changing color value from 1 to 0.5".
inline void LogChange(const char* kind, const std::string& from, const std::string& to)
{
    Framework::LogInfo(std::to_string(RevazErevav::Time::get_frameCount()) + " Changing " + kind + " value from " +
                       from + " to " + to);
}
}
