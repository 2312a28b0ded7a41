// Thread: one engine thread over a platform thread, with a quit request that its entry
// function polls, priority levels and a join that the owner always performs.
// Uses the logging routine for scheduling and join failures.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <pthread.h>

// Priority levels, shared with the script side's thread-priority settings. Any other
// value is taken as the lowest.
enum ThreadPriority : int
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

class Thread
{
public:
    using EntryFunction = void* (*)(void* userData);

    Thread() = default;
    // Releases nothing and does not join: owners call WaitForExit first.
    ~Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread; stackSize 0 takes the platform default. The processor is kept
    // for the record only. False when the platform refuses to create the thread.
    bool Run(EntryFunction entry, void* userData, uint32_t stackSize = 0, int processor = -1);
    // Sets the quit request first when asked to and the thread runs, then joins it.
    void WaitForExit(bool signalQuit = false);

    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(std::memory_order_acquire); }

    // Only a running thread changes priority; before Run the call does nothing.
    void SetPriority(int level);
    int GetPriority() const { return m_Priority; }

    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    static void Sleep(double seconds);
    // The interval Sleep asks the platform for: whole seconds, and nanoseconds at a
    // resolution of one microsecond. Negative times and NaN give a zero interval; times
    // past about 68 years (infinity too) give that longest interval.
    static timespec SleepInterval(double seconds);
    // The scheduling priority a level maps to within a policy's range and the
    // priority the thread started with.
    static int SchedulingPriorityForLevel(int level, int policyMinimum, int policyMaximum, int defaultPriority);

private:
    static void* ThreadMain(void* argument);
    void ApplyPriority(int level);
    void Join();

    pthread_t m_Thread{};
    bool m_HasThread = false;
    int m_DefaultPriority = 0;
    int m_Processor = -1;
    void* m_UserData = nullptr;
    EntryFunction m_Entry = nullptr;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_QuitRequested{false};
    int m_Priority = kNormalPriority;
    const char* m_Name = nullptr;
};
