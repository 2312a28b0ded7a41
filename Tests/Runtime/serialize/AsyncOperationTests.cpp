/*
 * Checks the lifetime, completion callback and plain fields of an asynchronous operation through a
 * minimal subclass. Deletions are counted in a global that the subclass's destructor raises, while
 * callback runs are counted in a CallLog passed as user data. Each operation starts with one
 * reference, so every test ends by releasing what it holds.
 */
#include "Runtime/serialize/AsyncOperation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"

using ObjectTestClasses::TestObject;

namespace
{
// Atomic because the last release, and with it the destructor, may run on the loading thread.
std::atomic<int> gDeleted{0};

class TestOperation : public PreloadManagerOperation
{
public:
    ~TestOperation() override { ++gDeleted; }
    void Perform() override {}
};

struct CallLog
{
    int completions = 0;
    int cleanups = 0;
    Object* object = nullptr;
};

void Completed(Object* object, void* userData)
{
    auto* log = static_cast<CallLog*>(userData);
    ++log->completions;
    log->object = object;
}

void CleanedUp(void* userData)
{
    ++static_cast<CallLog*>(userData)->cleanups;
}
}

TEST(AsyncOperation, LastReleaseFromEitherThreadDeletes)
{
    // Creator, queue and script object let go in any order; only the last release deletes.
    for (int round = 0; round < 50; ++round)
    {
        gDeleted = 0;
        auto* operation = new TestOperation;
        operation->Retain(); // the queue
        // Creation gives one reference and the two Retain calls make three, matched by the three
        // Release calls below.
        operation->Retain(); // the script object
        operation->Release(); // the creator lets go before completion
        EXPECT_EQ(gDeleted, 0);
        std::thread loadingThread([operation] { operation->Release(); });
        operation->Release();
        // Until the join, either of the two remaining releases may still be the last, so the count
        // can only be checked after it.
        loadingThread.join();
        EXPECT_EQ(gDeleted, 1);
    }
}

TEST(AsyncOperation, CompletionRunsOnceAndCleanupAlways)
{
    TestObject* target = CreateObjectOfType<TestObject>();
    auto* operation = new TestOperation;
    CallLog log;
    operation->SetCompletionCallback(&Completed, target, &log, &CleanedUp);
    operation->InvokeCompletionCallback();
    // The first call used up the registration, so this one finds nothing to run and both counts
    // stay at 1.
    operation->InvokeCompletionCallback();
    EXPECT_EQ(log.completions, 1);
    EXPECT_EQ(log.cleanups, 1);
    EXPECT_EQ(log.object, target);

    // A completion object destroyed first: the callback is skipped, the clean-up still runs.
    CallLog destroyedLog;
    operation->SetCompletionCallback(&Completed, target, &destroyedLog, &CleanedUp);
    // The object dies after it was registered, so the operation has to notice at invoke time that
    // it is gone.
    DestroySingleObject(target);
    operation->InvokeCompletionCallback();
    EXPECT_EQ(destroyedLog.completions, 0);
    EXPECT_EQ(destroyedLog.cleanups, 1);

    // Cancelling calls only the clean-up; without one it just clears the registration.
    CallLog cancelLog;
    operation->SetCompletionCallback(&Completed, nullptr, &cancelLog, &CleanedUp);
    operation->CancelCompletionCallback();
    EXPECT_EQ(cancelLog.cleanups, 1);
    // Reusing cancelLog shows that no clean-up ran this time: its count stays at the 1 left by the
    // first cancellation.
    operation->SetCompletionCallback(&Completed, nullptr, &cancelLog, nullptr);
    operation->CancelCompletionCallback();
    EXPECT_FALSE(operation->HasCompletionCallback());
    operation->InvokeCompletionCallback();
    EXPECT_EQ(cancelLog.completions, 0);
    EXPECT_EQ(cancelLog.cleanups, 1);
    // Drops the reference held since creation, which deletes the operation.
    operation->Release();
}

TEST(AsyncOperation, PreloadOperationReportsItsFields)
{
    auto* operation = new TestOperation;
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 0.0f);
    EXPECT_EQ(operation->GetPriority(), 0);
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    operation->SetPriority(3);
    operation->SetProgress(0.5f);
    operation->SetDone(true);
    EXPECT_EQ(operation->GetPriority(), 3);
    EXPECT_EQ(operation->GetProgress(), 0.5f);
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
}
