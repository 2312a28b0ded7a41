#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/player/ClassCallbackList.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/process/StaticInitializers.h"

namespace
{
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
        ExecuteStaticInitializers();
        RegisterClassCallbackList();
        for (ClassCallback registration : TestRegistrations())
            registration();
        RegisterAllClasses();
        InitializeMessageIdentifiers();
        InitializeManagerContext();
        InitializeAllClasses();
        PostInitializeAllClasses();
        BuildMessageHandlerTable();
    }
};

testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new EngineTestEnvironment);
}

bool AddTestClassRegistration(ClassCallback registerCallbacks)
{
    TestRegistrations().push_back(registerCallbacks);
    return true;
}
