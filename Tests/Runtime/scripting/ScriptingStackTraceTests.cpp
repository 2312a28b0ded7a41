// Script stack traces in the log: the hook's conditions and its "[file line N]" line, the
// once-per-process project folder, exception text through the script side, and the console
// messages when the script side's own entry points fail.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/ScriptingStackTrace.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/ManagerTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace ManagerTests;

namespace
{
constexpr const char* kRunFrame = "ManagerTests.ManagerTestLogger:Run()\n";

struct HookResult
{
    std::string stripped;
    std::string trace;
};

void RunHook(LogMode mode, HookResult& result)
{
    std::string file = "Game/Player.cs";
    int line = 12;
    ScriptingStackTraceHook("message", result.stripped, result.trace, 0, file, line, mode, 0);
}

HookResult RunHook(LogMode mode)
{
    HookResult result;
    RunHook(mode, result);
    return result;
}

class ScriptingStackTraceTest : public testing::Test
{
protected:
    void SetUp() override { BridgeTests::SetUpScripting(); }
};
}

TEST_F(ScriptingStackTraceTest, HookAddsTheScriptStackOnlyWhereItMayAndTheLocationUnlessAskedNot)
{
    struct Case
    {
        LogMode mode;
        const char* expectedTrace;
    };
    const std::string located = std::string(kRunFrame) + "\n[Game/Player.cs line 12]";
    const Case cases[] = {
        {kLogModeError, located.c_str()},
        {kLogModeError | kLogNoLocationLine, kRunFrame},
        {kLogModeError | kLogNoStackTrace, ""},
    };
    for (const Case& c : cases)
    {
        HookResult result;
        EXPECT_EQ(RunAsScript([&] { result = RunHook(c.mode); }), nullptr);
        EXPECT_EQ(result.trace, c.expectedTrace) << c.mode;
        // The cleaned trace drops the location line.
        EXPECT_EQ(result.stripped, (c.mode & kLogNoStackTrace) != 0 ? "" : kRunFrame) << c.mode;
    }

    // Outside script code there is no stack, so no trace.
    EXPECT_EQ(RunHook(kLogModeError).trace, "");

    // Another thread, even attached and inside script code, gets none.
    HookResult fromThread{"untouched", "untouched"};
    std::thread worker([&] {
        ScriptThread* thread = ScriptRuntime::ThreadAttach();
        RunAsScript([&] { RunHook(kLogModeError, fromThread); });
        ScriptRuntime::ThreadDetach(thread);
    });
    worker.join();
    EXPECT_EQ(fromThread.trace, "untouched");
    EXPECT_EQ(fromThread.stripped, "untouched");
}

TEST_F(ScriptingStackTraceTest, PostprocessingGivesTheProjectFolderOnceAndCleansTheTrace)
{
    std::string out = "kept";
    PostprocessScriptingStackTrace("", out);
    EXPECT_EQ(ScriptRuntime::StringToUTF8(RevazErevav::StackTraceUtility::projectFolder), kScriptingProjectFolder);

    // Given once per process: a folder set since then stays.
    RevazErevav::StackTraceUtility::projectFolder = ScriptRuntime::StringNewUTF8("/Users/dev/Game/");
    PostprocessScriptingStackTrace("", out);
    EXPECT_EQ(ScriptRuntime::StringToUTF8(RevazErevav::StackTraceUtility::projectFolder), "/Users/dev/Game/");

    PostprocessScriptingStackTrace("RevazErevav.StackTraceUtility:ExtractStackTrace ()\n"
                                   "RevazErevav.Debug:LogError (Object)\n"
                                   "Game.Player:Jump () (at /Users/dev/Game/Assets/Player.cs:12)\n",
                                   out);
    // The last system frame before script code stays, without its location.
    EXPECT_EQ(out, "RevazErevav.Debug:LogError (Object)\nGame.Player:Jump () (at Assets/Player.cs:12)\n");
    RevazErevav::StackTraceUtility::projectFolder = ScriptRuntime::StringNewUTF8(kScriptingProjectFolder);
}

TEST_F(ScriptingStackTraceTest, ExceptionInfoComesFromTheScriptSide)
{
    ScriptObject* exception = RunAsScript([] {
        ScriptingMethodHandle fail = ScriptingFindMethod(ScriptClassOf<ManagerTestLogger>(), "Throw", 0, 0);
        void* noArguments[1] = {nullptr};
        ScriptObject* thrown = nullptr;
        ScriptRuntime::Invoke(fail.method, nullptr, noArguments, &thrown);
        ScriptRuntime::Raise(thrown);
    });
    ASSERT_NE(exception, nullptr);

    ScriptingExceptionInfo info;
    info.sourceLine = 99;
    ASSERT_TRUE(ExtractScriptingExceptionInfo(exception, info));
    EXPECT_EQ(info.message, "InvalidOperationException: the manager test gave up");
    // The trace recorded at the raise, then the current stack (none here).
    EXPECT_EQ(info.stackTrace, std::string("ManagerTests.ManagerTestLogger:Throw()\n") + kRunFrame + "\n");
    EXPECT_EQ(info.strippedStackTrace, std::string("ManagerTests.ManagerTestLogger:Throw()\n") + kRunFrame);
    EXPECT_EQ(info.errorNumber, 0);
    EXPECT_EQ(info.sourceFile, "currently not available on zi2dev");
    EXPECT_EQ(info.sourceLine, -1);

    EXPECT_FALSE(ExtractScriptingExceptionInfo(nullptr, info));

    // Logged, the exception's text follows the caller's extra text.
    static std::string sLoggedMessage;
    static int32_t sLoggedInstanceID;
    SetScriptingExceptionLogHook([](const ScriptingExceptionInfo& logged, int32_t instanceID) {
        sLoggedMessage = logged.message;
        sLoggedInstanceID = instanceID;
    });
    {
        ConsoleCapture quiet;
        LogScriptingException(exception, -42, "While loading: ");
    }
    SetScriptingExceptionLogHook(nullptr);
    EXPECT_EQ(sLoggedMessage, "While loading: InvalidOperationException: the manager test gave up");
    EXPECT_EQ(sLoggedInstanceID, -42);
}

TEST_F(ScriptingStackTraceTest, FailingScriptSideEntryPointsAreReportedWithoutRecursing)
{
    // The process hands its project folder over once, on the first clean-up: that goes to the
    // shared manager's script side, not to the throwing one below, whatever ran before.
    std::string cleaned;
    PostprocessScriptingStackTrace("", cleaned);

    // A manager whose only assembly brings a StackTraceUtility that throws everywhere.
    ScopedManager<ScriptClassManager> manager(kScriptClassManagerSlot);
    manager->SetAssemblyNames({kManagerTestsImageName});
    {
        ConsoleCapture quiet;
        manager->AwakeFromLoad(kAwakeDefault);
    }
    ScriptObject* exception = RunAsScript([] { ScriptRuntime::RaiseNew("System", "Exception", "first"); });
    ASSERT_NE(exception, nullptr);

    ConsoleCapture console;
    HookResult result;
    RunAsScript([&] { result = RunHook(kLogModeError); });
    EXPECT_EQ(console.Text(), "Failed to extract zi2dev stacktrace from Log message\n");
    EXPECT_EQ(result.trace, "");

    console.Clear();
    std::string out = "unchanged";
    PostprocessScriptingStackTrace("Game.Player:Jump ()\n", out);
    EXPECT_EQ(console.Text(), "Failed to postprocess stacktrace\n");
    EXPECT_EQ(out, "unchanged");

    console.Clear();
    ScriptingExceptionInfo info;
    info.message = "as made";
    EXPECT_FALSE(ExtractScriptingExceptionInfo(exception, info));
    EXPECT_EQ(info.message, "as made");
    EXPECT_NE(console.Text().find("Couldn't extract exception string from exception (another exception of class "
                                  "'NotSupportedException' was thrown while processing the stack trace)"),
              std::string::npos);
}
