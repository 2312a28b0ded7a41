// The engine and the game's script module, started once for every game benchmark, with the game's
// faces wired as the program wires them.
#pragma once

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Game/FrontEnd/GameFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Runtime/scripting/ScriptClassManager.h"

inline void StartGameScripts()
{
    StartEngineForBenchmarks();
    static const bool started = [] {
        Corvane::Speck::InstallGameFaces();
        ScriptClassManager& scripting = GetScriptClassManager();
        if (scripting.GetAssemblyNames().size() < 2)
        {
            scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName});
            scripting.AwakeFromLoad(kAwakeDefault);
        }
        return true;
    }();
    (void)started;
}
