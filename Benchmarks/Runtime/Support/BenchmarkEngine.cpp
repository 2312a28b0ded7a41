#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"

#include <cstdarg>
#include <vector>

#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/player/ClassCallbackList.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/scripting/ScriptClassManager.h"

namespace
{
std::vector<ClassCallback>& BenchmarkRegistrations()
{
    static std::vector<ClassCallback> registrations;
    return registrations;
}

int SwallowBenchmarkStartConsole(int, const char*, va_list)
{
    return 0;
}
}

bool AddBenchmarkClassRegistration(ClassCallback registerCallbacks)
{
    BenchmarkRegistrations().push_back(registerCallbacks);
    return true;
}

void StartEngineForBenchmarks()
{
    static const bool started = [] {
        EngineStartOptions options;
        options.extraClassRegistrations = BenchmarkRegistrations();
        return StartEngine(options);
    }();
    (void)started;
}

void StartScriptingForBenchmarks()
{
    StartEngineForBenchmarks();
    static const bool awoken = [] {
        ScriptClassManager& scripting = GetScriptClassManager();
        if (scripting.GetAssemblyNames().empty())
        {
            // Classes this player's assembly lacks are reported while waking; not here.
            SetConsolePrinterHook(&SwallowBenchmarkStartConsole);
            scripting.SetAssemblyNames({kEngineAssemblyName});
            scripting.AwakeFromLoad(kAwakeDefault);
            SetConsolePrinterHook(nullptr);
        }
        return true;
    }();
    (void)awoken;
}
