#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <limits>
#include <pthread.h>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/memory/BaseAllocator.h"
#include "Runtime/core/threads/Semaphore.h"
#include "Runtime/core/threads/Thread.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
void* ReturnUserData(void* userData)
{
    return userData;
}

size_t CurrentStackSize()
{
    pthread_attr_t attributes;
    size_t size = 0;
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &size);
    pthread_attr_destroy(&attributes);
    return size;
}

void* RecordStackSize(void* userData)
{
    *static_cast<size_t*>(userData) = CurrentStackSize();
    return nullptr;
}

void* LoopUntilQuit(void* userData)
{
    Thread* thread = static_cast<Thread*>(userData);
    while (!thread->IsQuitSignaled())
        sched_yield();
    return nullptr;
}

struct SelfWaitRecord
{
    Thread* thread;
    std::atomic<bool> sawQuit{false};
};

void* FinishWithoutQuit(void* userData)
{
    SelfWaitRecord* record = static_cast<SelfWaitRecord*>(userData);
    for (int i = 0; i < 10000; ++i)
    {
        if (record->thread->IsQuitSignaled())
            record->sawQuit = true;
    }
    return nullptr;
}

struct SelfJoinRecord
{
    Thread thread;
    Semaphore started; // signalled once Run has returned and the handle is stored
};

void* JoinItself(void* userData)
{
    SelfJoinRecord* record = static_cast<SelfJoinRecord*>(userData);
    record->started.WaitForSignal();
    record->thread.WaitForExit(false);
    return nullptr;
}

// Stands in front of the "Manager" label's allocator, where a thread's temporary stack lives,
// and notes whether the watched thread still read as running when it gave that memory back.
class StackReleaseWatch : public BaseAllocator
{
public:
    explicit StackReleaseWatch(Thread& thread)
        : BaseAllocator("ALLOC_STACK_RELEASE_WATCH"), m_Thread(thread),
          m_Previous(GetAllocatorHub().ReplaceAllocator(kMemManager, this))
    {
    }
    ~StackReleaseWatch() override { GetAllocatorHub().ReplaceAllocator(kMemManager, m_Previous); }

    void* Allocate(uint64_t size, uint32_t alignment) override { return m_Previous->Allocate(size, alignment); }
    void Deallocate(void* pointer) override { m_Previous->Deallocate(pointer); }
    bool Contains(const void* pointer) override
    {
        if (m_Watching.load() && pthread_equal(pthread_self(), m_WatchedThread) != 0)
        {
            m_Released = true;
            m_RunningAtRelease = m_Thread.IsRunning();
        }
        return m_Previous->Contains(pointer);
    }
    uint64_t GetPtrSize(const void* pointer) const override { return m_Previous->GetPtrSize(pointer); }

    // Called on the watched thread by its entry.
    void Watch()
    {
        m_WatchedThread = pthread_self();
        m_Watching = true;
    }
    bool Released() const { return m_Released; }
    bool RunningAtRelease() const { return m_RunningAtRelease; }

private:
    Thread& m_Thread;
    BaseAllocator* m_Previous;
    pthread_t m_WatchedThread{};
    std::atomic<bool> m_Watching{false};
    bool m_Released = false;
    bool m_RunningAtRelease = false;
};

void* WatchStackRelease(void* userData)
{
    static_cast<StackReleaseWatch*>(userData)->Watch();
    return nullptr;
}
}

TEST(Thread, RunsEntryWithUserDataAndJoins)
{
    Thread thread;
    int value = 7;
    EXPECT_FALSE(thread.IsRunning());
    ASSERT_TRUE(thread.Run(ReturnUserData, &value));
    thread.WaitForExit(false);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitSignaled());

    // A joined thread may run again.
    ASSERT_TRUE(thread.Run(ReturnUserData, &value));
    thread.WaitForExit(false);
    EXPECT_FALSE(thread.IsRunning());
}

// Neither a missing entry nor a thread that still runs is started: the one would call null,
// the other lose the running thread's handle and so its join.
TEST(Thread, RunRefusesANullEntryAndAThreadStillRunning)
{
    ConsoleCapture console;
    Thread thread;
    thread.SetName("Twice");
    EXPECT_FALSE(thread.Run(nullptr, nullptr));
    EXPECT_FALSE(thread.IsRunning());

    ASSERT_TRUE(thread.Run(LoopUntilQuit, &thread));
    int value = 3;
    EXPECT_FALSE(thread.Run(ReturnUserData, &value));
    EXPECT_TRUE(thread.IsRunning());
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsRunning());

    const std::string text = console.Text();
    EXPECT_NE(text.find("Thread 'Twice' has no entry function and is not started"), std::string::npos) << text;
    EXPECT_NE(text.find("Thread 'Twice' is still running and is not started again"), std::string::npos) << text;

    // Joined, it starts again.
    ASSERT_TRUE(thread.Run(ReturnUserData, &value));
    thread.WaitForExit(false);
}

// The owner may read the flag while the thread's own memory goes: the flag falls first, as
// the entry's work is done, and the thread's allocator state is torn down after it.
TEST(Thread, AFinishedThreadReadsAsNotRunningBeforeItsTemporaryStackIsReleased)
{
    if (!kAllocatorRoutingEnabled)
        GTEST_SKIP() << "every label goes to the system heap in this build";
    Thread thread;
    StackReleaseWatch watch(thread);
    ASSERT_TRUE(thread.Run(WatchStackRelease, &watch));
    thread.WaitForExit(false);
    ASSERT_TRUE(watch.Released()) << "the thread's stack goes back under the Manager label";
    EXPECT_FALSE(watch.RunningAtRelease());
}

TEST(Thread, QuitRequestEndsALoopingEntry)
{
    Thread thread;
    ASSERT_TRUE(thread.Run(LoopUntilQuit, &thread));
    thread.WaitForExit(true);
    EXPECT_TRUE(thread.IsQuitSignaled());
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, WaitWithoutQuitLetsTheEntryFinishByItself)
{
    Thread thread;
    SelfWaitRecord record{&thread};
    ASSERT_TRUE(thread.Run(FinishWithoutQuit, &record));
    thread.WaitForExit(false);
    EXPECT_FALSE(record.sawQuit);
    EXPECT_FALSE(thread.IsQuitSignaled());
}

TEST(Thread, StackSizeZeroTakesThePlatformDefault)
{
    // What a plain platform thread gets for the same request (0: no attributes), which is
    // exact unless a sanitizer adds its own room.
    auto plainThreadStack = [](size_t requested) {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        if (requested != 0)
            pthread_attr_setstacksize(&attributes, requested);
        size_t seen = 0;
        pthread_t plain;
        pthread_create(&plain, requested != 0 ? &attributes : nullptr, RecordStackSize, &seen);
        pthread_join(plain, nullptr);
        pthread_attr_destroy(&attributes);
        return seen;
    };
    ASSERT_NE(plainThreadStack(0), plainThreadStack(0x40000));

    for (uint32_t requested : {0u, 0x40000u})
    {
        Thread thread;
        size_t seen = 0;
        ASSERT_TRUE(thread.Run(RecordStackSize, &seen, requested));
        thread.WaitForExit(false);
        EXPECT_EQ(seen, plainThreadStack(requested)) << requested;
    }
}

TEST(Thread, SetPriorityTakesEffectOnlyWhileRunning)
{
    ConsoleCapture console;
    Thread thread;
    thread.SetPriority(kBelowNormalPriority);
    EXPECT_EQ(thread.GetPriority(), kNormalPriority);
    ASSERT_TRUE(thread.Run(LoopUntilQuit, &thread));
    EXPECT_EQ(thread.GetPriority(), kNormalPriority);

    // The entry loops until quit, so the thread is certainly running here.
    thread.SetPriority(kHighPriority);
    EXPECT_EQ(thread.GetPriority(), kHighPriority);
    thread.WaitForExit(true);
    EXPECT_EQ(console.Text(), "") << "the platform accepted the scheduling change";
}

TEST(Thread, PriorityLevelsMapIntoThePolicyRange)
{
    const struct
    {
        int level, minimum, maximum, defaultPriority, expected;
    } cases[] = {
        {kLowPriority, 15, 47, 31, 15},        {kBelowNormalPriority, 15, 47, 31, 23},
        {kNormalPriority, 15, 47, 31, 31},     {kHighPriority, 15, 47, 31, 47},
        {3, 15, 47, 31, 15},                   {-1, 15, 47, 31, 15},
        {kBelowNormalPriority, 0, 99, 5, 2},   {kBelowNormalPriority, 10, 20, 5, 8}, // the half is taken toward zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(Thread::SchedulingPriorityForLevel(c.level, c.minimum, c.maximum, c.defaultPriority), c.expected)
            << "level " << c.level << " min " << c.minimum << " default " << c.defaultPriority;
}

TEST(Thread, SleepIntervalHasMicrosecondResolution)
{
    const struct
    {
        double seconds;
        time_t wholeSeconds;
        long nanoseconds;
    } cases[] = {
        {0.0000004, 0, 0},
        {1.5, 1, 500000000},
        {0.0000125, 0, 12000},
        {2.0, 2, 0},
        {-0.5, 0, 0}, // the past needs no sleep
        // Single precision rounds this up to 34 s; the remainder carries back.
        {33.9999985, 33, 999999000},
        // Beyond what a float converts to an integer: no sleep, or the longest one.
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {-std::numeric_limits<double>::infinity(), 0, 0},
        {-1e30, 0, 0},
        {std::numeric_limits<double>::infinity(), 2147483647, 0},
        {1e30, 2147483647, 0},
    };
    for (const auto& c : cases)
    {
        const timespec interval = Thread::SleepInterval(c.seconds);
        EXPECT_EQ(interval.tv_sec, c.wholeSeconds) << c.seconds;
        EXPECT_EQ(interval.tv_nsec, c.nanoseconds) << c.seconds;
    }
}

TEST(Thread, JoiningItselfIsLoggedAndTheOwnerStillJoins)
{
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the thread checker stops on a thread that joins itself";
#endif
#endif
    ConsoleCapture console;
    SelfJoinRecord record;
    record.started.Create();
    record.thread.SetName("Selfish");
    ASSERT_TRUE(record.thread.Run(JoinItself, &record));
    record.started.Signal();
    record.thread.WaitForExit(false);
    record.started.Destroy();
    EXPECT_EQ(console.Text(), "***Thread 'Selfish' tried to join itself!***\n \n(Filename:  Line: 103)\n\n"
                              "Error joining threads: " +
                                  std::to_string(EDEADLK) + "\n \n(Filename:  Line: 110)\n\n");
}
