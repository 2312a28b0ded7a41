/*
 * Builds the shared engine state that the toolkit benchmarks run on, inside the initializer of a
 * function-local static, so later calls return at once. The order matters: the base engine comes
 * first, then the script modules are named and woken, and the managers are put in their slots
 * last.
 */
#include "Benchmarks/Kits/InterfaceToolkit/ToolkitBenchmarkEngine.h"

#include <cstdarg>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "ScriptEngine/EngineAssembly.h"

namespace
{
// The module's wake-up reports the engine classes this player lacks; not here.
int SwallowToolkitWakeConsole(int, const char*, va_list)
{
    return 0;
}
}

void StartToolkitForBenchmarks()
{
    static const bool started = [] {
        StartEngineForBenchmarks();
        ScriptClassManager& scripting = GetScriptClassManager();
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName, kInterfaceToolkitAssemblyName});
        // The hook is in place for the wake-up alone; setting it back to null right after lets
        // console messages from the later steps and the benchmarks through.
        SetConsolePrinterHook(&SwallowToolkitWakeConsole);
        scripting.AwakeFromLoad(kAwakeDefault);
        SetConsolePrinterHook(nullptr);
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
        // Unlike the two managers above, this one is made only if none exists yet.
        if (GetScreenManagerPtr() == nullptr)
            CreateScreenManager();
        return true;
    }();
    (void)started;
}
