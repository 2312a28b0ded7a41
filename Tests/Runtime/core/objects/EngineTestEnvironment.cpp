/*
 * Registers a googletest environment that starts the engine before the first test and shuts it
 * down after the last, passing along the class registrations collected from the other test files.
 */
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/player/ClassCallbackList.h"
#include "Runtime/player/EngineLifecycle.h"

namespace
{
// A function-local static is built on first use. Static initialisers in other files may call in
// before this file's own globals exist, so a plain global vector could be used unconstructed.
std::vector<ClassCallback>& TestRegistrations()
{
    static std::vector<ClassCallback> registrations;
    return registrations;
}

class EngineTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        EngineStartOptions options;
        options.extraClassRegistrations = TestRegistrations();
        // Scripting tests start the runtime through their own fixtures.
        options.startScripting = false;
        StartEngine(options);
    }

    void TearDown() override { ShutdownEngine(); }
};

// Registered during static initialisation, ahead of the test run; googletest takes ownership and
// deletes the object.
testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new EngineTestEnvironment);
}

bool AddTestClassRegistration(ClassCallback registerCallbacks)
{
    TestRegistrations().push_back(registerCallbacks);
    // The constant result lets a caller run the registration as the initialiser of a static
    // variable.
    return true;
}
