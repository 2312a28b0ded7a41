// Helpers the sources of FailLoader, LocalAssetLoader, ResourceLoader and WWWLoader share.
#pragma once

#include "Game/Framework/FrameworkRoutine.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane
{
inline bool IsOrDerives(const ScriptClass* type, const ScriptClass* base)
{
    // The equality test lets a type count as its own base.
    return type == base || ScriptRuntime::ClassIsSubclassOf(type, base, true);
}

// The class named is the loader's own runtime class, not the type it loads.
inline std::string LoaderPrefix(const ScriptObject* loader)
{
    return "[" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), "") + "] " +
           ScriptRuntime::ClassGetFullName(loader->GetScriptClass());
}

// Returning false ends a routine, so this one finishes on its first step.
inline bool LoaderEndAtOnce(FrameworkRoutine&)
{
    return false;
}
}
