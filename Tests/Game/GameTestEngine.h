// The engine, scripting included, started once for the game's tests, with the scripting
// manager awake over the engine and game assemblies.
#pragma once

#include "Runtime/core/logging/Console.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/scripting/ScriptClassManager.h"

inline void StartGameTestEngine()
{
    static const bool started = [] {
        StartEngine(EngineStartOptions());
        ScriptClassManager& scripting = GetScriptClassManager();
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName});
        scripting.AwakeFromLoad(kAwakeDefault);
        return true;
    }();
    (void)started;
}
