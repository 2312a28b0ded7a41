// The demo script found by name in the game's assembly, driven through its life the way the
// player drives it, its log read back from the engine's log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Tests/Game/GameTestEngine.h"

namespace
{
// The hook below is a plain function with no context argument, so it can reach its log only
// through a global. SetUp and TearDown both clear it, which keeps one test's messages out of the
// next.
std::vector<std::string> s_FrameCounterLog;

// Keeps the text of a message and drops the rest. It doesn't filter by mode or sender, so another
// message the engine logs through the hook during the test lands in the list too.
void RecordFrameCounterLog(const std::string& message, std::string&, std::string&, int, std::string&, int&, LogMode,
                           int)
{
    s_FrameCounterLog.push_back(message);
}

class FrameCounterTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The engine starts first; the two managers are then created and put into its context.
        StartGameTestEngine();
        // The managers the player loads from its data: behaviours schedule their Start through them.
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
    }
    static void TearDownTestSuite()
    {
        for (int slot : {kTimeManagerSlot, kDelayedCallManagerSlot})
        {
            // Destroys the manager before its slot is emptied; a slot left filled would point at a
            // destroyed object.
            DestroySingleObject(GetManagerFromContext(slot));
            SetManagerInContext(slot, nullptr);
        }
    }

    void SetUp() override
    {
        // Reads the current hook before replacing it, since TearDown needs it to put the old one
        // back.
        m_PreviousStackTraceHook = GetStackTraceHook();
        SetStackTraceHook(&RecordFrameCounterLog);
        s_FrameCounterLog.clear();
    }
    void TearDown() override
    {
        SetStackTraceHook(m_PreviousStackTraceHook);
        s_FrameCounterLog.clear();
    }

    StackTraceHook m_PreviousStackTraceHook = nullptr;
};
}

TEST_F(FrameCounterTest, LogsItsLifeCycleAndCountsItsFrames)
{
    // The namespace argument is empty: the script is looked up by its bare class name.
    ScriptingClassPtr frameCounter = GetScriptClassManager().FindClass("", "FrameCounter");
    ASSERT_NE(frameCounter, nullptr);

    GameObject* demo = CreateGameObjectWithHideFlags("Demo", true, 0, "Transform", nullptr);
    std::string error;
    AddComponent(*demo, ScriptBehaviour::kClassID, frameCounter, &error);
    ASSERT_EQ(error, "");

    // The test never asks for Start itself, yet the list below expects it once, after OnEnable and
    // ahead of "Update 1".
    for (int frame = 0; frame < 3; ++frame)
        GetBehaviourManager().Update();
    MessageData noArgument;
    demo->SendMessageAny(kOnApplicationQuit, noArgument);
    // Destroyed at once rather than at the end of a frame, so that OnDisable and OnDestroy are
    // already logged when the list is compared.
    DestroyObjectImmediate(demo, false);

    // Compares the whole list, so a missing, repeated, extra or misplaced message fails the test.
    EXPECT_EQ(s_FrameCounterLog, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update 1", "Update 2",
                                                           "Update 3", "OnApplicationQuit", "OnDisable",
                                                           "OnDestroy"}));
}
