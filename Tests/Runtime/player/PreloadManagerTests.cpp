// The preload manager with operations that only record what happens to them: the order the
// loading thread takes them in, holding an operation back until scripts let it go, a
// must-complete load queued behind a held one, loads under an exact frame step, and
// cancelling at stop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/core/sync/Mutex.h"
#include "Runtime/core/threads/Semaphore.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/player/PreloadManager.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"

namespace PreloadManagerTests
{
std::vector<std::string> g_PerformOrder;
Mutex g_PerformOrderMutex;

class RecordedOperation : public PreloadManagerOperation
{
public:
    RecordedOperation(std::string name, int32_t priority, bool mainThreadWork = false, bool mustComplete = false)
        : m_Name(std::move(name)), m_MainThreadWork(mainThreadWork), m_MustComplete(mustComplete)
    {
        SetPriority(priority);
    }

    void Perform() override
    {
        {
            ScopedLock lock(g_PerformOrderMutex);
            g_PerformOrder.push_back(m_Name);
        }
        if (m_MainThreadWork)
            SetProgress(0.9f);
        else
        {
            SetProgress(1.0f);
            SetDone(true);
        }
    }
    void IntegrateMainThread() override
    {
        integrated = true;
        SetProgress(1.0f);
        SetDone(true);
    }
    bool HasIntegrateMainThread() override { return m_MainThreadWork; }
    bool MustCompleteNextFrame() override { return m_MustComplete; }
    bool GetAllowSceneActivation() override { return allowActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { allowActivation.store(allow); }

    std::atomic<bool> allowActivation{true};
    bool integrated = false;

private:
    std::string m_Name;
    bool m_MainThreadWork;
    bool m_MustComplete;
};

std::vector<std::string> PerformOrder()
{
    ScopedLock lock(g_PerformOrderMutex);
    return g_PerformOrder;
}

class PreloadManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ScopedLock lock(g_PerformOrderMutex);
        g_PerformOrder.clear();
    }
    void TearDown() override
    {
        m_Manager.Stop();
        for (RecordedOperation* operation : m_Operations)
            operation->Release();
    }

    RecordedOperation* Queue(RecordedOperation* operation)
    {
        m_Operations.push_back(operation);
        m_Manager.AddToQueue(operation);
        return operation;
    }

    // Frames until the operation is done or the frame limit passes.
    bool RunFramesUntilDone(RecordedOperation& operation, int frames = 500)
    {
        for (int frame = 0; frame < frames && !operation.IsDone(); ++frame)
        {
            m_Manager.UpdatePreloading();
            Thread::Sleep(0.002);
        }
        return operation.IsDone();
    }

    PreloadManager m_Manager;
    std::vector<RecordedOperation*> m_Operations;
};

TEST_F(PreloadManagerTest, HigherPriorityRunsFirstAndEqualPrioritiesInQueueOrder)
{
    Queue(new RecordedOperation("first low", 0));
    Queue(new RecordedOperation("high", 5));
    Queue(new RecordedOperation("second low", 0));
    EXPECT_FALSE(m_Manager.IsThreadRunning()) << "queueing alone starts nothing";
    m_Manager.WaitForAllOperations();
    EXPECT_EQ(PerformOrder(), (std::vector<std::string>{"high", "first low", "second low"}));
    for (RecordedOperation* operation : m_Operations)
        EXPECT_EQ(operation->GetReferenceCount(), 1) << "the wait delivered every completion, the last one too";
}

TEST_F(PreloadManagerTest, UnderAFrameStepEachLoadEndsInTheNextFrameUnlessScriptsHoldItBack)
{
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    time->SetFrameTimeStep(1.0f / 30.0f);
    RecordedOperation* first = Queue(new RecordedOperation("first", 0, true));
    RecordedOperation* held = Queue(new RecordedOperation("held", 0, true));
    held->SetAllowSceneActivation(false);
    RecordedOperation* after = Queue(new RecordedOperation("after", 0));

    // However slowly the loading thread starts and reads, the frame waits for it.
    m_Manager.UpdatePreloading();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(first->integrated);
    EXPECT_EQ(first->GetReferenceCount(), 1) << "its completion came in the same frame";
    EXPECT_FLOAT_EQ(held->GetProgress(), 0.9f);
    EXPECT_EQ(PerformOrder(), (std::vector<std::string>{"first", "held"}));

    // A held load keeps the frames running, as without a frame step.
    m_Manager.UpdatePreloading();
    EXPECT_FALSE(held->IsDone());
    EXPECT_FALSE(after->IsDone());

    held->SetAllowSceneActivation(true);
    m_Manager.UpdatePreloading();
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(after->IsDone());
    EXPECT_FALSE(m_Manager.IsLoadingOrQueued());
}

TEST_F(PreloadManagerTest, AHeldOperationWaitsAtNineTenthsAndBlocksTheThread)
{
    RecordedOperation* held = Queue(new RecordedOperation("held", 0, true));
    held->SetAllowSceneActivation(false);
    RecordedOperation* next = Queue(new RecordedOperation("next", 0));

    for (int frame = 0; frame < 50; ++frame)
    {
        m_Manager.UpdatePreloading();
        Thread::Sleep(0.002);
    }
    EXPECT_FLOAT_EQ(held->GetProgress(), 0.9f);
    EXPECT_FALSE(held->IsDone());
    EXPECT_TRUE(m_Manager.IsLoadingOrQueued());
    EXPECT_EQ(PerformOrder(), (std::vector<std::string>{"held"}));

    held->SetAllowSceneActivation(true);
    ASSERT_TRUE(RunFramesUntilDone(*next));
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(held->integrated);
    EXPECT_FLOAT_EQ(held->GetProgress(), 1.0f);
}

TEST_F(PreloadManagerTest, AMustCompleteLoadBehindAHeldOneFinishesWithinOneFrame)
{
    // No script runs inside the wait to let the held operation go: the wait integrates it.
    RecordedOperation* held = Queue(new RecordedOperation("held async", 0, true));
    held->SetAllowSceneActivation(false);
    m_Manager.UpdatePreloading();
    RecordedOperation* sync = Queue(new RecordedOperation("sync", 0, true, true));

    m_Manager.UpdatePreloading();
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(sync->IsDone());
    EXPECT_FALSE(m_Manager.IsLoadingOrQueued());
    EXPECT_EQ(PerformOrder(), (std::vector<std::string>{"held async", "sync"}));
}

int g_CompletionCalls = 0;
int g_CleanupCalls = 0;
void CountCompletion(Object*, void*)
{
    ++g_CompletionCalls;
}
void CountCleanup(void*)
{
    ++g_CleanupCalls;
}

TEST_F(PreloadManagerTest, CompletionsRunOnTheMainThreadAndStopCancelsWhatIsStillQueued)
{
    g_CompletionCalls = 0;
    g_CleanupCalls = 0;
    RecordedOperation* done = Queue(new RecordedOperation("done", 0));
    done->SetCompletionCallback(&CountCompletion, nullptr, nullptr, &CountCleanup);
    ASSERT_TRUE(RunFramesUntilDone(*done));
    m_Manager.UpdatePreloading();
    EXPECT_EQ(g_CompletionCalls, 0) << "no completion object: only the clean-up runs";
    EXPECT_EQ(g_CleanupCalls, 1);

    // Held back, then a second one queued behind it: stopping integrates the held one and
    // cancels nothing that the thread could still reach.
    RecordedOperation* held = Queue(new RecordedOperation("held", 0, true));
    held->SetAllowSceneActivation(false);
    ASSERT_FALSE(RunFramesUntilDone(*held, 20));
    m_Manager.Stop();
    EXPECT_TRUE(held->IsDone());
    EXPECT_FALSE(m_Manager.IsThreadRunning());
    EXPECT_FALSE(m_Manager.IsLoadingOrQueued());

    // Queued while stopped: cancelled at the next stop, its clean-up called once.
    RecordedOperation* never = Queue(new RecordedOperation("never", 0));
    never->SetCompletionCallback(&CountCompletion, nullptr, nullptr, &CountCleanup);
    m_Manager.Stop();
    EXPECT_EQ(g_CleanupCalls, 2);
    EXPECT_FALSE(never->IsDone());
    EXPECT_EQ(never->GetReferenceCount(), 1);
}

// Reads until the main thread has taken a few preloading steps: only a main thread that keeps
// stepping while it waits lets it finish.
std::mutex g_GateMutex;
std::condition_variable g_GateChanged;
bool g_PerformEntered = false;
bool g_GateOpen = false;
int g_StepsSinceEntered = 0;

class GatedOperation : public RecordedOperation
{
public:
    GatedOperation() : RecordedOperation("gated", 0) {}
    void Perform() override
    {
        std::unique_lock<std::mutex> lock(g_GateMutex);
        g_PerformEntered = true;
        g_GateChanged.notify_all();
        g_GateChanged.wait(lock, [] { return g_GateOpen; });
        lock.unlock();
        RecordedOperation::Perform();
    }
};

int32_t OpenTheGateAfterThreeSteps()
{
    std::lock_guard<std::mutex> lock(g_GateMutex);
    if (g_PerformEntered && ++g_StepsSinceEntered >= 3)
    {
        g_GateOpen = true;
        g_GateChanged.notify_all();
    }
    return 0;
}

// An asset bundle unload takes the loading thread's integration lock: it waits, stepping, for a
// read in progress, and while it holds the lock no read starts.
TEST_F(PreloadManagerTest, LockingPreloadingWaitsForTheReadInProgressAndHoldsOffTheNext)
{
    g_PerformEntered = false;
    g_GateOpen = false;
    g_StepsSinceEntered = 0;
    struct ScopedHooks
    {
        PreloadHostFunctions previous = GetPreloadHostFunctions();
        ScopedHooks()
        {
            PreloadHostFunctions hooks;
            hooks.getDeviceGeneration = &OpenTheGateAfterThreeSteps;
            SetPreloadHostFunctions(hooks);
        }
        ~ScopedHooks() { SetPreloadHostFunctions(previous); }
    } hooks;

    GatedOperation* gated = new GatedOperation();
    Queue(gated);
    m_Manager.UpdatePreloading();
    {
        std::unique_lock<std::mutex> lock(g_GateMutex);
        ASSERT_TRUE(g_GateChanged.wait_for(lock, std::chrono::seconds(10), [] { return g_PerformEntered; }));
    }
    m_Manager.LockPreloading();
    EXPECT_TRUE(gated->IsDone()) << "the lock came only after the read";
    EXPECT_GE(g_StepsSinceEntered, 3);

    RecordedOperation* next = Queue(new RecordedOperation("next", 0));
    for (int step = 0; step < 5; ++step)
        m_Manager.UpdatePreloadingSingleStep(false);
    EXPECT_FALSE(next->IsDone());
    m_Manager.UnlockPreloading();
    EXPECT_TRUE(RunFramesUntilDone(*next));
}

// Scripts' loading priority reaches only a running thread: set before the first load it is lost,
// and the budget stays the normal one.
TEST_F(PreloadManagerTest, TheLoadingPriorityAppliesOnlyWhileTheThreadRuns)
{
    m_Manager.SetThreadPriority(0);
    EXPECT_EQ(m_Manager.GetThreadPriority(), 2);
    RecordedOperation* held = Queue(new RecordedOperation("held", 0, true));
    held->SetAllowSceneActivation(false);
    m_Manager.UpdatePreloading();
    ASSERT_TRUE(m_Manager.IsThreadRunning());
    m_Manager.SetThreadPriority(4);
    EXPECT_EQ(m_Manager.GetThreadPriority(), 4);
    m_Manager.Stop();
    m_Manager.SetThreadPriority(1);
    EXPECT_EQ(m_Manager.GetThreadPriority(), 4);
}

TEST(PreloadManagerBudget, ThePriorityChoosesTheMainThreadsBudget)
{
    const struct
    {
        int32_t priority;
        double seconds;
    } cases[] = {{0, 0.002}, {1, 0.004}, {2, 0.010}, {4, 0.050}, {3, 0.004}, {-1, 0.004}};
    for (const auto& entry : cases)
        EXPECT_DOUBLE_EQ(PreloadManager::IntegrationBudgetForPriority(entry.priority), entry.seconds)
            << entry.priority;
}

void IgnoreInterruptingSignal(int)
{
}

// The loading thread sleeps on its semaphores while the collector and profilers interrupt
// it with signals: an interrupted wait must keep waiting, not pass as a hand-over.
TEST(PreloadHandOverSemaphore, AnInterruptedWaitKeepsWaitingForItsSignal)
{
    struct sigaction handler = {};
    handler.sa_handler = &IgnoreInterruptingSignal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = 0; // no restart: the wait sees EINTR
    struct sigaction previous = {};
    ASSERT_EQ(sigaction(SIGUSR2, &handler, &previous), 0);

    Semaphore handOver;
    handOver.Create();
    std::atomic<bool> returned{false};
    std::atomic<bool> waiting{false};
    std::thread waiter([&] {
        waiting = true;
        handOver.WaitForSignal();
        returned = true;
    });
    while (!waiting)
        Thread::Sleep(0.001);
    for (int i = 0; i < 5; ++i)
    {
        Thread::Sleep(0.005);
        pthread_kill(waiter.native_handle(), SIGUSR2);
    }
    Thread::Sleep(0.02);
    EXPECT_FALSE(returned.load());
    handOver.Signal();
    waiter.join();
    EXPECT_TRUE(returned.load());
    handOver.Destroy();
    sigaction(SIGUSR2, &previous, nullptr);
}
}
