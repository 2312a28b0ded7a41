// Helpers the sources of AbstractCoLoadableModel, LoadableModelPolling and MBLoadableModel share.
#pragma once

#include "Game/Framework/FrameworkReflection.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/EngineAssembly.h"

inline float ModelNow()
{
    return RevazErevav::Time::get_time();
}

inline std::string ModelNumber(float value)
{
    return ScriptRuntime::FormatFloat(value, "");
}

// Starts a log line with the time in brackets and the object's type name; callers append "::", the
// method and their message.
inline std::string ModelPrefix(const ScriptObject* object)
{
    return "[" + ModelNumber(ModelNow()) + "] " + Framework::TypeNameOf(object);
}
