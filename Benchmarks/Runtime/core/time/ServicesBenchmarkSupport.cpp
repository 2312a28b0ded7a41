/*
 * Starts the engine and installs the time and delayed call managers once per process, however many
 * benchmarks ask.
 */
#include "Benchmarks/Runtime/core/time/ServicesBenchmarkSupport.h"

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"

void StartServicesForBenchmarks()
{
    // The static's initialiser runs on the first call only. The engine comes first because the
    // managers are created as objects.
    static const bool started = [] {
        StartEngineForBenchmarks();
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
        return true;
    }();
    (void)started;
}
