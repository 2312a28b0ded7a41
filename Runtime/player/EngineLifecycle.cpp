#include "Runtime/player/EngineLifecycle.h"

#include "Runtime/core/classes/ClassCallbackList.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/core/threads/CurrentThread.h"
#include "Runtime/scripting/ScriptingStartup.h"

namespace
{
enum class EngineState
{
    kNotStarted,
    kRunning,
    kShutDown,
};

EngineState gEngineState = EngineState::kNotStarted;
}

bool StartEngine(const EngineStartOptions& options)
{
    if (gEngineState != EngineState::kNotStarted)
        return false;
    gEngineState = EngineState::kRunning;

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
    if (gEngineState != EngineState::kRunning)
        return false;
    CleanupAllClasses();
    ExecuteStaticCleanup();
    gEngineState = EngineState::kShutDown;
    return true;
}

bool IsEngineRunning()
{
    return gEngineState == EngineState::kRunning;
}
