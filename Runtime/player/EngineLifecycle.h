// The engine's start-up and shut-down sequence in one place: the main thread, static
// start-ups, the class list, class registration, message ids, the manager context, the class initialisation
// stages and the scripting start, and their inverse. Uses the object model, the class and
// internal-call lists and the scripting bridge.
#pragma once

#include <vector>

#include "Runtime/core/objects/ClassRegistry.h"

struct EngineStartOptions
{
    // Class callback registrations beside the engine's own list (test and benchmark
    // classes); they run after the engine class list and before RegisterAllClasses.
    std::vector<ClassCallback> extraClassRegistrations;
    // Starts the scripting runtime (internal calls, script component functions, root
    // domain) after the object model.
    bool startScripting = true;
};

// Once per process on the main thread, in this order: the calling thread recorded as the main
// thread, ExecuteStaticInitializers,
// RegisterClassCallbackList, the extra registrations, RegisterAllClasses,
// InitializeMessageIdentifiers, InitializeManagerContext, InitializeAllClasses,
// PostInitializeAllClasses, BuildMessageHandlerTable, then the scripting start when asked.
// False, with nothing done, when the engine was started before (also after a shut-down:
// the class list registers each class once per process).
bool StartEngine(const EngineStartOptions& options);

// The inverse of StartEngine, in reverse order: the class clean-up callbacks
// (CleanupAllClasses), then the static shut-downs (ExecuteStaticCleanup), which release the
// object map. The scripting runtime, once started, lives until the process ends. False when
// the engine is not running.
bool ShutdownEngine();

// Between StartEngine and ShutdownEngine.
bool IsEngineRunning();
