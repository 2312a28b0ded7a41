#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"

#include <vector>

#include "Runtime/player/ClassCallbackList.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/process/StaticInitializers.h"

namespace
{
std::vector<ClassCallback>& BenchmarkRegistrations()
{
    static std::vector<ClassCallback> registrations;
    return registrations;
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
        ExecuteStaticInitializers();
        RegisterClassCallbackList();
        for (ClassCallback registration : BenchmarkRegistrations())
            registration();
        RegisterAllClasses();
        InitializeMessageIdentifiers();
        InitializeManagerContext();
        InitializeAllClasses();
        PostInitializeAllClasses();
        BuildMessageHandlerTable();
        return true;
    }();
    (void)started;
}
