// RevazErevav.Debug::Internal_Log called the way script code calls it: the message reaches the
// engine's log with the script level's mode bits, attributed to the context object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/DebugBindings.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{

struct RecordedScriptLog
{
    std::string message;
    LogMode mode;
    int instanceID;
};
// Kept at file scope because the hook is a plain function pointer and can carry no state of its
// own.
std::vector<RecordedScriptLog> s_RecordedScriptLogs;

// Stands in for the stack trace hook: it keeps the message, mode and instance id, and leaves the
// strings and the number passed by reference as they came.
void RecordScriptLog(const std::string& message, std::string&, std::string&, int, std::string&, int&, LogMode mode,
                     int instanceID)
{
    s_RecordedScriptLogs.push_back({message, mode, instanceID});
}

class DebugBindingsTest : public GameObjectTest
{
protected:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        BridgeTests::SetUpScripting();
        RegisterDebugBindings();
        // The current hook is saved before it is replaced, so that TearDown can put it back;
        // otherwise later tests in the same process would go on filling this list.
        m_PreviousStackTraceHook = GetStackTraceHook();
        SetStackTraceHook(&RecordScriptLog);
        s_RecordedScriptLogs.clear();
    }
    void TearDown() override
    {
        SetStackTraceHook(m_PreviousStackTraceHook);
        s_RecordedScriptLogs.clear();
        GameObjectTest::TearDown();
    }

    StackTraceHook m_PreviousStackTraceHook = nullptr;
};
}

TEST_F(DebugBindingsTest, ScriptLevelsMapToMessageWarningAndErrorWithoutSourceLocation)
{
    struct Case
    {
        int32_t level;
        LogMode mode;
        LogType type;
    };
    // Each mode is 0x4000 plus one bit for the kind, so level 0 gives 0x4000 + 0x0400 = 0x4400.
    // Levels outside 0 to 2, here -1 and 7, count as errors.
    const Case cases[] = {
        {0, 0x4400, LogType::Log},   {1, 0x4200, LogType::Warning}, {2, 0x4100, LogType::Error},
        {-1, 0x4100, LogType::Error}, {7, 0x4100, LogType::Error},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(ScriptLogLevelToMode(test.level), test.mode) << test.level;
        // Turning the mode back into a type shows that both conversions agree on what the level
        // means.
        EXPECT_EQ(LogTypeFromMode(ScriptLogLevelToMode(test.level)), test.type) << test.level;
    }
}

TEST_F(DebugBindingsTest, InternalLogWritesTheMessageForTheContextObject)
{
    GameObject& context = Track(CreateGameObjectWithTransform("context"));
    ConsoleCapture console;
    InternalCalls::Debug::Internal_Log::Call(0, ScriptingStringNewUTF8("Update 3"), GetScriptingWrapper(&context));
    InternalCalls::Debug::Internal_Log::Call(1, ScriptingStringNewUTF8("careful"), nullptr);

    // An assertion that stops the test, since the lines below index both entries.
    ASSERT_EQ(s_RecordedScriptLogs.size(), 2u);
    EXPECT_EQ(s_RecordedScriptLogs[0].message, "Update 3");
    EXPECT_EQ(s_RecordedScriptLogs[0].mode, 0x4400u);
    EXPECT_EQ(s_RecordedScriptLogs[0].instanceID, context.GetInstanceID());
    // A null context is logged under instance id 0.
    EXPECT_EQ(s_RecordedScriptLogs[1].instanceID, 0);
    EXPECT_NE(console.Text().find("Update 3"), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find("careful"), std::string::npos) << console.Text();
}
