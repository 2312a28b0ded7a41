/*
 * Runs the engine's start and stop as a one-way state machine: not started, running, shut down.
 * StartEngine and ShutdownEngine both test the state first, so a call out of turn returns false
 * before any step runs. The state is a plain variable without a lock, so these calls belong on one
 * thread.
 */
#include "Runtime/player/EngineLifecycle.h"

#include "Runtime/player/ClassCallbackList.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/player/ScriptingStartup.h"

namespace
{
enum class EngineLifecycleState
{
    kNotStarted,
    kRunning,
    kShutDown,
};

EngineLifecycleState gEngineLifecycleState = EngineLifecycleState::kNotStarted;
}

bool StartEngine(const EngineStartOptions& options)
{
    if (gEngineLifecycleState != EngineLifecycleState::kNotStarted)
        return false;
    // Set before the steps below, so IsEngineRunning answers true to callbacks that run during the
    // start.
    gEngineLifecycleState = EngineLifecycleState::kRunning;

    RecordMainThreadID();
    ExecuteStaticInitializers();
    RegisterClassCallbackList();
    for (ClassCallback registration : options.extraClassRegistrations)
        registration();
    RegisterAllClasses();
    InitializeMessageIdentifiers();
    InitializeManagerContext();
    InitializeAllClasses();
    PostInitializeAllClasses();
    BuildMessageHandlerTable();

    if (options.startScripting)
        InitializeScriptingRuntime();
    return true;
}

bool ShutdownEngine()
{
    if (gEngineLifecycleState != EngineLifecycleState::kRunning)
        return false;
    CleanupAllClasses();
    ExecuteStaticCleanup();
    // Changes only after the clean-ups, which therefore still see a running engine.
    gEngineLifecycleState = EngineLifecycleState::kShutDown;
    return true;
}

bool IsEngineRunning()
{
    return gEngineLifecycleState == EngineLifecycleState::kRunning;
}
