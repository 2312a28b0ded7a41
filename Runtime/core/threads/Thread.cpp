#include "Runtime/core/threads/Thread.h"

#include <cerrno>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/AllocatorHub.h"

namespace
{
void LogThreadError(const std::string& message, int line)
{
    LogMessage(message, 0, "", line, kLogModeError, 0, 0);
}

// About 68 years: past any run, and within a 32-bit time_t.
constexpr double kLongestSleepSeconds = 2147483647.0;

const char* PrintableName(const char* name)
{
    return name != nullptr ? name : "";
}
}

bool Thread::Run(EntryFunction entry, void* userData, uint32_t stackSize, int processor)
{
    // The new platform thread would call a null entry.
    if (entry == nullptr)
    {
        LogThreadError(FormatString("Thread '%s' has no entry function and is not started", PrintableName(m_Name)),
                       __LINE__);
        return false;
    }
    // Starting over a thread that still runs would lose its handle, so it could never be
    // joined, and its end would clear the running flag of the new one.
    if (IsRunning())
    {
        LogThreadError(FormatString("Thread '%s' is still running and is not started again", PrintableName(m_Name)),
                       __LINE__);
        return false;
    }
    m_QuitRequested.store(false, std::memory_order_release);
    m_UserData = userData;
    m_Entry = entry;
    m_Running.store(true, std::memory_order_release);
    m_DefaultPriority = 0;
    m_Processor = processor;

    pthread_attr_t attributes;
    pthread_attr_t* usedAttributes = nullptr;
    if (stackSize != 0)
    {
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, stackSize);
        usedAttributes = &attributes;
    }
    const int created = pthread_create(&m_Thread, usedAttributes, ThreadMain, this);
    if (usedAttributes != nullptr)
        pthread_attr_destroy(usedAttributes);
    if (created != 0)
    {
        // Nothing runs, so nothing may be joined or reported as running.
        m_Running.store(false, std::memory_order_release);
        LogThreadError(FormatString("Failed to create thread '%s' (error %d)", PrintableName(m_Name), created),
                       __LINE__);
        return false;
    }
    m_HasThread = true;

    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(m_Thread, &policy, &parameters) == 0)
        m_DefaultPriority = parameters.sched_priority;

    if (m_Priority != kNormalPriority)
        ApplyPriority(m_Priority);
    return true;
}

void* Thread::ThreadMain(void* argument)
{
    Thread* thread = static_cast<Thread*>(argument);
    // Every engine thread has its own temporary stack for as long as its entry runs.
    GetAllocatorHub().ThreadInitialize(0);
    void* result = thread->m_Entry(thread->m_UserData);
    // The owner polls this flag without a lock: everything the entry did must be
    // visible before it reads false. The thread's memory state goes after it; owners
    // join before they tear anything down.
    thread->m_Running.store(false, std::memory_order_seq_cst);
    GetAllocatorHub().ThreadCleanup();
    return result;
}

void Thread::WaitForExit(bool signalQuit)
{
    if (IsRunning() && signalQuit)
        m_QuitRequested.store(true, std::memory_order_seq_cst);
    Join();
    m_Running.store(false, std::memory_order_release);
}

void Thread::Join()
{
    if (!m_HasThread)
        return;
    if (pthread_equal(pthread_self(), m_Thread) != 0)
        LogThreadError(FormatString("***Thread '%s' tried to join itself!***", PrintableName(m_Name)), 103);
    const int result = pthread_join(m_Thread, nullptr);
    if (result != 0)
    {
        // The handle stays so that the owner's own join still reclaims the thread.
        LogThreadError(FormatString("Error joining threads: %d", result), 110);
        return;
    }
    m_HasThread = false;
}

void Thread::SetPriority(int level)
{
    if (!IsRunning() || level == m_Priority)
        return;
    m_Priority = level;
    ApplyPriority(level);
}

int Thread::SchedulingPriorityForLevel(int level, int policyMinimum, int policyMaximum, int defaultPriority)
{
    switch (level)
    {
    case kHighPriority:
        return policyMaximum;
    case kNormalPriority:
        return defaultPriority;
    case kBelowNormalPriority:
        return policyMinimum + (defaultPriority - policyMinimum) / 2;
    default:
        return policyMinimum;
    }
}

void Thread::ApplyPriority(int level)
{
    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(m_Thread, &policy, &parameters) != 0)
    {
        LogThreadError("pthread_getschedparam(m_Thread, &policy, &param)", 133);
        return;
    }
    const int target = SchedulingPriorityForLevel(level, sched_get_priority_min(policy),
                                                  sched_get_priority_max(policy), m_DefaultPriority);
    if (target == parameters.sched_priority)
        return;
    parameters.sched_priority = target;
    if (pthread_setschedparam(m_Thread, policy, &parameters) != 0)
        LogThreadError("pthread_setschedparam(m_Thread, policy, &param)", 170);
}

timespec Thread::SleepInterval(double seconds)
{
    // The past (negative times, which round down to a negative whole second) needs no
    // sleep, and neither does NaN; a time beyond the longest interval (infinity among them)
    // sleeps that long. Both would otherwise reach a float-to-integer conversion out of range.
    if (!(seconds > 0.0))
        return timespec{0, 0};
    if (seconds >= kLongestSleepSeconds)
        return timespec{static_cast<time_t>(kLongestSleepSeconds), 0};
    const float single = static_cast<float>(seconds);
    const long whole = static_cast<long>(single);
    const long nanoseconds = static_cast<long>((seconds - static_cast<double>(whole)) * 1000000.0) * 1000;
    // Single precision may round a long time up to the next whole second, which leaves a
    // negative remainder; carry it back so that the platform accepts the interval.
    timespec interval{whole, nanoseconds};
    while (interval.tv_nsec < 0)
    {
        interval.tv_sec -= 1;
        interval.tv_nsec += 1000000000;
    }
    while (interval.tv_nsec >= 1000000000)
    {
        interval.tv_sec += 1;
        interval.tv_nsec -= 1000000000;
    }
    if (interval.tv_sec < 0)
        return timespec{0, 0};
    return interval;
}

void Thread::Sleep(double seconds)
{
    timespec remaining = SleepInterval(seconds);
    // Signals (the collector stops threads with them) cut a sleep short: sleep the rest.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
}
