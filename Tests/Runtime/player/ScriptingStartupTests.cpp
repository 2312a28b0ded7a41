// Starting the scripting runtime for the engine, its data directory, and the counted
// attachment of threads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "Runtime/core/process/CommandLine.h"
#include "Runtime/player/ScriptingStartup.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

namespace
{
// The runtime's first start installs the script component tables for good; the tests put
// back the ones they found.
class ScriptingStartupTest : public testing::Test
{
protected:
    BridgeTests::ScopedScriptComponentFunctions m_ScriptComponents;
};
}

TEST_F(ScriptingStartupTest, StartsTheRootDomainOnceWithTheProcessArguments)
{
    ScriptDomain* domain = InitializeScriptingRuntime();
    ASSERT_NE(domain, nullptr);
    EXPECT_STREQ(ScriptRuntime::GetDomainName(domain), "ZI2DEV Root Domain");
    EXPECT_EQ(InitializeScriptingRuntime(), domain);
    EXPECT_EQ(ScriptingInitRootDomain(), domain);
    EXPECT_EQ(ScriptRuntime::GetOption(0), 0);
    ASSERT_EQ(ScriptRuntime::GetArgumentCount(), GetArgc());
    for (int i = 0; i < GetArgc(); ++i)
        EXPECT_STREQ(ScriptRuntime::GetArgument(i), GetArgv()[i]);
}

TEST_F(ScriptingStartupTest, DataDirectoryIsTheRuntimesOwnCopy)
{
    char path[] = "/data/Managed";
    EXPECT_TRUE(SetScriptingDataDirectory(path));
    std::strcpy(path, "/elsewhere");
    EXPECT_STREQ(ScriptRuntime::GetDataDirectory(), "/data/Managed");
    EXPECT_TRUE(ScriptingInitMetadata("/data/Other"));
    EXPECT_STREQ(ScriptRuntime::GetDataDirectory(), "/data/Other");
}

TEST_F(ScriptingStartupTest, AttachmentsAreCountedPerThread)
{
    InitializeScriptingRuntime();
    std::thread worker([] {
        ASSERT_EQ(ScriptRuntime::ThreadCurrent(), nullptr);
        ScriptThread* first = AttachCurrentThreadToScripting();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(AttachCurrentThreadToScripting(), first);
        DetachCurrentThreadFromScripting();
        EXPECT_EQ(ScriptRuntime::ThreadCurrent(), first);
        DetachCurrentThreadFromScripting();
        EXPECT_EQ(ScriptRuntime::ThreadCurrent(), nullptr);
        // More detaches than attaches change nothing.
        DetachCurrentThreadFromScripting();
        EXPECT_EQ(ScriptRuntime::ThreadCurrent(), nullptr);
    });
    worker.join();
}

TEST_F(ScriptingStartupTest, AThreadAttachedElsewhereStaysAttached)
{
    InitializeScriptingRuntime();
    std::thread worker([] {
        ScriptThread* own = ScriptRuntime::ThreadAttach();
        EXPECT_EQ(AttachCurrentThreadToScripting(), own);
        DetachCurrentThreadFromScripting();
        EXPECT_EQ(ScriptRuntime::ThreadCurrent(), own);
        ScriptRuntime::ThreadDetach(own);
    });
    worker.join();
}
