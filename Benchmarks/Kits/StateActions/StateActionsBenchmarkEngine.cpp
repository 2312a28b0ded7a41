#include "Benchmarks/Kits/StateActions/StateActionsBenchmarkEngine.h"

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Kits/StateKit/KitAssembly.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "ScriptEngine/EngineAssembly.h"

namespace StateActionsBenchmarks
{
void StartStateKitForBenchmarks()
{
    static const bool started = [] {
        StartEngineForBenchmarks();
        ScriptClassManager& scripting = GetScriptClassManager();
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName, kStateKitAssemblyName});
        scripting.AwakeFromLoad(kAwakeDefault);
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
        return true;
    }();
    (void)started;
}
}
