/*
 * Checks two kinds of mutex and the semaphore with real threads. Mutex may be locked again by its
 * holder, so its state is probed from a second thread; FastMutex is put under contention, and
 * Semaphore has to keep early signals and order a hand-over. In the Mutex tests each thread is
 * joined before its plain bool results are read.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Runtime/core/sync/Mutex.h"
#include "Runtime/core/threads/FastMutex.h"
#include "Runtime/core/threads/Semaphore.h"

TEST(Mutex, IsLockedSeesOnlyAnotherThreadsHold)
{
    Mutex mutex;
    EXPECT_FALSE(mutex.IsLocked());

    mutex.Lock();
    EXPECT_FALSE(mutex.IsLocked()) << "the holder may lock it again";
    // Both flags start at the value the test does not expect, so a thread that failed to set them
    // is noticed.
    bool lockedForOther = false;
    bool acquiredByOther = true;
    std::thread other([&] {
        lockedForOther = mutex.IsLocked();
        acquiredByOther = mutex.TryLock();
    });
    other.join();
    EXPECT_TRUE(lockedForOther);
    EXPECT_FALSE(acquiredByOther);
    mutex.Unlock();

    // IsLocked on a free mutex must leave it free.
    EXPECT_FALSE(mutex.IsLocked());
    std::thread later([&] {
        acquiredByOther = mutex.TryLock();
        if (acquiredByOther)
            mutex.Unlock();
    });
    later.join();
    EXPECT_TRUE(acquiredByOther);
}

TEST(Mutex, EachRecursiveLockNeedsItsUnlock)
{
    Mutex mutex;
    mutex.Lock();
    // The holder's TryLock succeeds and counts as a second hold, so one Unlock is not enough.
    ASSERT_TRUE(mutex.TryLock());
    mutex.Unlock();
    bool heldAfterOneUnlock = false;
    std::thread([&] { heldAfterOneUnlock = mutex.IsLocked(); }).join();
    EXPECT_TRUE(heldAfterOneUnlock);
    mutex.Unlock();
    bool heldAfterBoth = true;
    std::thread([&] { heldAfterBoth = mutex.IsLocked(); }).join();
    EXPECT_FALSE(heldAfterBoth);
}

TEST(FastMutex, TwoThreadsAlternatingLeaveTheCounterAtZero)
{
    constexpr int kRounds = 20000;
    FastMutex mutex;
    int shared = 0; // guarded by the mutex only
    auto work = [&] {
        for (int i = 0; i < kRounds; ++i)
        {
            ScopedLock<FastMutex> lock(mutex);
            shared += 1;
        }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    // An update lost between the threads would leave the sum below 40000.
    EXPECT_EQ(shared, 2 * kRounds);
    EXPECT_EQ(mutex.Counter(), 0);
}

TEST(Semaphore, CountsSignalsAndHandsOffBetweenThreads)
{
    Semaphore semaphore;
    semaphore.Create();
    // Signals before the waits are kept, one per wait.
    semaphore.Signal();
    semaphore.Signal();
    semaphore.WaitForSignal();
    semaphore.WaitForSignal();

    Semaphore reply;
    reply.Create();
    int handedOver = 0;
    std::thread other([&] {
        semaphore.WaitForSignal();
        handedOver += 1;
        reply.Signal();
    });
    semaphore.Signal();
    reply.WaitForSignal();
    EXPECT_EQ(handedOver, 1);
    // The join comes before Destroy, so the other thread has left Signal when the semaphore goes.
    other.join();
    reply.Destroy();
    semaphore.Destroy();
}
