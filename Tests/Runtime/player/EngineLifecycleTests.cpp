#include <gtest/gtest.h>

#include <cstdlib>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/player/EngineLifecycle.h"

// The test program's environment started the engine through StartEngine.
TEST(EngineLifecycleTest, TheRunningEngineHasEveryStageDoneAndRefusesASecondStart)
{
    ASSERT_TRUE(IsEngineRunning());
    // Registration and initialisation ran: engine classes are known and derivation answers.
    EXPECT_STREQ(ClassIDToName(GameObject::kClassID), "GameObject");
    EXPECT_TRUE(IsDerivedFrom(GameObject::kClassID, GameObject::kClassID));
    EXPECT_NE(gObjectMap, nullptr);

    const void* const objectMap = gObjectMap;
    EXPECT_FALSE(StartEngine(EngineStartOptions{}));
    EXPECT_TRUE(IsEngineRunning());
    EXPECT_EQ(gObjectMap, objectMap);
}

// Shut-down runs in a child process so that the rest of the program keeps its engine.
TEST(EngineLifecycleTest, ShutdownUndoesTheStartOnceAndTheEngineStaysDown)
{
    // A fresh process: a fork of this one may inherit locks its other threads held.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool first = ShutdownEngine();
            const bool released = gObjectMap == nullptr;
            const bool second = ShutdownEngine();
            const bool restarted = StartEngine(EngineStartOptions{});
            std::exit(first && released && !second && !restarted && !IsEngineRunning() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
