#include "Benchmarks/Runtime/core/time/ServicesBenchmarkSupport.h"

#include "Runtime/core/classes/ClassCallbackList.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/time/TimeManager.h"

void StartServicesForBenchmarks()
{
    static const bool started = [] {
        if (gObjectMap == nullptr)
        {
            ExecuteStaticInitializers();
            RegisterClassCallbackList();
        }
        TimeManager::RegisterClass();
        DelayedCallManager::RegisterClass();
        TagManager::RegisterClass();
        RegisterAllClasses(); // registration is idempotent; this rebuilds the derivation matrix
        InitializeManagerContext();
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
        return true;
    }();
    (void)started;
}
