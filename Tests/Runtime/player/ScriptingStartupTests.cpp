// Starting the scripting runtime for the engine, its data directory, and the counted
// attachment of threads.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    // Starting again hands back the existing domain, and so does the other entry point, so callers
    // need not know who came first.
    EXPECT_EQ(InitializeScriptingRuntime(), domain);
    EXPECT_EQ(ScriptingInitRootDomain(), domain);
    EXPECT_EQ(ScriptRuntime::GetOption(0), 0);
    // Asserted rather than expected, because the loop below indexes the runtime's arguments by the
    // process's count.
    ASSERT_EQ(ScriptRuntime::GetArgumentCount(), GetArgc());
    for (int i = 0; i < GetArgc(); ++i)
        EXPECT_STREQ(ScriptRuntime::GetArgument(i), GetArgv()[i]);
}

TEST_F(ScriptingStartupTest, DataDirectoryIsTheRuntimesOwnCopy)
{
    // A writable array, so that the caller's buffer can change after the call. The replacement
    // takes 11 bytes with its terminator and fits into these 14.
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
    // A new thread starts without an attachment, whatever the main thread holds. The count goes 1,
    // 2, then 1 after the first detach, where the thread must still be attached, and 0 after the
    // second.
    std::thread worker([] {
        ASSERT_EQ(ScriptRuntime::ThreadCurrent(), nullptr);
        ScriptThread* first = AttachCurrentThreadToScripting();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(AttachCurrentThreadToScripting(), first);
        EXPECT_TRUE(DetachCurrentThreadFromScripting());
        EXPECT_EQ(ScriptRuntime::ThreadCurrent(), first);
        EXPECT_TRUE(DetachCurrentThreadFromScripting());
        EXPECT_EQ(ScriptRuntime::ThreadCurrent(), nullptr);
        // More detaches than attaches change nothing.
        EXPECT_FALSE(DetachCurrentThreadFromScripting());
        EXPECT_EQ(ScriptRuntime::ThreadCurrent(), nullptr);
    });
    worker.join();
}

TEST_F(ScriptingStartupTest, AThreadAttachedElsewhereStaysAttached)
{
    InitializeScriptingRuntime();
    std::thread worker([] {
        // Attached directly with the runtime, bypassing the engine's count. The engine's attach
        // returns the same thread object, and its detach must not end an attachment it did not
        // make; the worker ends that itself.
        ScriptThread* own = ScriptRuntime::ThreadAttach();
        EXPECT_EQ(AttachCurrentThreadToScripting(), own);
        DetachCurrentThreadFromScripting();
        EXPECT_EQ(ScriptRuntime::ThreadCurrent(), own);
        ScriptRuntime::ThreadDetach(own);
    });
    worker.join();
}

TEST_F(ScriptingStartupTest, AFifthThreadIsRefusedUntilAnEntryIsFree)
{
    InitializeScriptingRuntime();
    std::mutex mutex;
    std::condition_variable changed;
    int attached = 0;
    bool release = false;
    std::vector<std::thread> holders;
    for (int i = 0; i < 4; ++i)
    {
        holders.emplace_back([&] {
            const bool ok = AttachCurrentThreadToScripting() != nullptr;
            std::unique_lock lock(mutex);
            // A refused holder adds 100, so the wait for at least 4 still ends and the check for
            // exactly 4 fails instead of the test hanging.
            attached += ok ? 1 : 100;
            changed.notify_all();
            // Holders stay attached while they sleep here, which keeps the four entries taken
            // until the fifth thread has tried.
            changed.wait(lock, [&] { return release; });
            lock.unlock();
            DetachCurrentThreadFromScripting();
        });
    }
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return attached >= 4; });
    }
    EXPECT_EQ(attached, 4);
    std::thread fifth([] { EXPECT_EQ(AttachCurrentThreadToScripting(), nullptr); });
    fifth.join();
    {
        // Changed under the mutex, so a holder can't miss the wake-up between testing the flag and
        // going to sleep.
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    // Joining guarantees that the holders have detached before the next thread asks for an entry.
    for (std::thread& holder : holders)
        holder.join();

    std::thread later([] {
        EXPECT_NE(AttachCurrentThreadToScripting(), nullptr);
        EXPECT_TRUE(DetachCurrentThreadFromScripting());
    });
    later.join();
}
