/*
 * Runs submitted jobs on worker threads and on the thread that waits for them. BeginGroup reserves
 * a group, SubmitJob fills its job array, and workers and the waiting owner claim entries through
 * the same atomic index in TakeJob. WaitForGroup gives up the owner's reference, helps out, and
 * sleeps until the last job signals. Reserving groups and moving workers between them happen under
 * m_Lock, while submitting and claiming rely on atomics, so the order of those stores matters.
 */
#include "Runtime/core/threads/JobScheduler.h"

#include <algorithm>
#include <thread>
#include <unistd.h>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"

namespace
{
constexpr int kJobStorageBlock = 256;
constexpr int kMaximumWorkers = 128;
const char* const kWorkerName = "DarevWorker";

JobScheduler* gJobScheduler = nullptr;

int ProcessorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure; counting one processor then leads to no workers, and jobs run
    // on their callers.
    return count > 0 ? static_cast<int>(count) : 1;
}
}

// For example, 8 processors give 7 workers, 1 gives 0 and 200 gives 128.
int JobScheduler::WorkerCountForProcessors(int processorCount)
{
    return std::clamp(processorCount - 1, 0, kMaximumWorkers);
}

JobScheduler::JobScheduler(int threadCount, int groupCount, int firstProcessor)
    : m_GroupCount(std::max(groupCount, 0)), m_ThreadCount(std::max(threadCount, 0))
{
    m_WorkerSemaphore.Create();

    m_Groups = new JobGroup[m_GroupCount];
    for (int i = 0; i < m_GroupCount; ++i)
        m_Groups[i].doneSemaphore.Create();

    if (m_ThreadCount == 0)
        return;
    m_Threads = new Thread[m_ThreadCount];
    for (int i = 0; i < m_ThreadCount; ++i)
    {
        m_Threads[i].SetName(kWorkerName);
        // With firstProcessor 2 the workers get processors 2, 3, 4 and so on.
        m_Threads[i].Run(WorkerLoop, this, 0, firstProcessor < 0 ? -1 : firstProcessor + i);
    }
}

JobScheduler::~JobScheduler()
{
    if (m_Threads != nullptr)
    {
        // The flag is set before the signals so that a woken worker sees it. One signal per worker
        // is enough, since each waits at most once more before leaving its loop. The threads must
        // have ended before the groups and semaphores they use are destroyed.
        m_Quit.store(true, std::memory_order_seq_cst);
        for (int i = 0; i < m_ThreadCount; ++i)
            m_WorkerSemaphore.Signal();
        for (int i = 0; i < m_ThreadCount; ++i)
            m_Threads[i].WaitForExit(true);
        delete[] m_Threads;
    }
    for (int i = 0; i < m_GroupCount; ++i)
    {
        m_Groups[i].doneSemaphore.Destroy();
        FreeWithLabel(m_Groups[i].jobs, kMemDynamicArray);
    }
    delete[] m_Groups;
    m_WorkerSemaphore.Destroy();
}

int JobScheduler::BeginGroup(int jobCount)
{
    // The first pass takes only groups that no worker still holds; the second accepts a held one
    // and waits for its workers to leave.
    int groupId = FindFreeGroup(jobCount, false);
    if (groupId == kNoJobGroup)
        groupId = FindFreeGroup(jobCount, true);
    if (groupId == kNoJobGroup)
        LogMessage("JobScheduler: too many job groups", 0, "", 301, kLogModeError, 0, 0);
    return groupId;
}

int JobScheduler::FindFreeGroup(int jobCount, bool any)
{
    ScopedLock<FastMutex> lock(m_Lock);
    for (int groupId = 0; groupId < m_GroupCount; ++groupId)
    {
        JobGroup& group = m_Groups[groupId];
        if (group.activeCount.load() != -1 || (!any && group.holders != 0))
            continue;

        // Reserves the group before the lock is let go below, so another caller cannot pick it
        // meanwhile.
        group.activeCount.store(1);
        // A worker may still be about to take from this group; its counters are reset
        // only once every worker has left it, which workers do under this lock.
        while (group.holders != 0)
        {
            m_Lock.Unlock();
            std::this_thread::yield();
            m_Lock.Lock();
        }

        group.nextJob.store(0);
        group.jobCount.store(0);
        // Rounds up to whole blocks: 1 job needs 256 entries, 257 need 512, and 0 need none.
        // Storage never shrinks and is kept for the group's next use.
        const int needed = (std::max(jobCount, 0) + kJobStorageBlock - 1) / kJobStorageBlock * kJobStorageBlock;
        if (needed > group.jobCapacity)
        {
            // On failure the old storage stays and jobs beyond it run on the caller.
            void* storage = ReallocateWithLabel(group.jobs, static_cast<uint64_t>(needed) * sizeof(Job), 16,
                                                kMemDynamicArray, 0, __FILE__, __LINE__);
            if (storage != nullptr)
            {
                group.jobs = static_cast<Job*>(storage);
                group.jobCapacity = needed;
            }
        }
        return groupId;
    }
    return kNoJobGroup;
}

bool JobScheduler::SubmitJob(int groupId, JobFunction jobFunction, void* userData, void** resultSlot)
{
    const bool runOnCaller = m_ThreadCount == 0 || groupId == kNoJobGroup ||
                             (IsValidGroup(groupId) && m_Groups[groupId].jobCount.load() >= m_Groups[groupId].jobCapacity);
    if (runOnCaller)
    {
        // No worker, no group or no room: the job still runs, here and now.
        void* result = jobFunction(userData);
        if (resultSlot != nullptr)
            *resultSlot = result;
        return true;
    }
    if (!IsValidGroup(groupId))
    {
        LogMessage("Invalid job group ID", 0, "", 272, kLogModeError, 0, 0);
        return false;
    }

    JobGroup& group = m_Groups[groupId];
    // Counted before the job becomes visible; otherwise a worker could finish it first and bring
    // the count to 0 while the owner still holds its reference.
    group.activeCount.fetch_add(1);
    const int index = group.jobCount.load();
    group.jobs[index] = Job{jobFunction, userData, resultSlot};
    // Publishing the new count comes after filling the entry, because TakeJob copies an entry as
    // soon as the count covers it.
    group.jobCount.store(index + 1);
    // Asks for as many workers as there are unclaimed jobs: with 5 submitted and 3 taken, at most
    // 2.
    WakeIdleWorkers(index + 1 - group.nextJob.load());
    return true;
}

void JobScheduler::WakeIdleWorkers(int count)
{
    for (int i = 0; i < count && m_IdleWorkers.load() > 0; ++i)
    {
        // The waker lowers the count on the sleeper's behalf. A negative result means another
        // thread claimed the last idle worker in between, so the step is undone and no signal
        // sent.
        if (m_IdleWorkers.fetch_sub(1) - 1 < 0)
        {
            m_IdleWorkers.fetch_add(1);
            return;
        }
        m_WorkerSemaphore.Signal();
    }
}

// Claims an entry by moving nextJob on by one, so no two threads get the same job. A failed
// exchange reloads index, and the bound is tested again. Unlike a plain increment, this never
// moves nextJob past jobCount, which would skip jobs submitted later.
bool JobScheduler::TakeJob(JobGroup& group, Job& job)
{
    int index = group.nextJob.load();
    while (index < group.jobCount.load())
    {
        if (group.nextJob.compare_exchange_weak(index, index + 1))
        {
            job = group.jobs[index];
            return true;
        }
    }
    return false;
}

void JobScheduler::ExecuteJob(JobGroup& group, const Job& job)
{
    void* result = job.function(job.userData);
    if (job.resultSlot != nullptr)
    {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        *job.resultSlot = result;
    }
    // The decrement publishes the result: the owner reads it only after seeing 0.
    if (group.activeCount.fetch_sub(1) - 1 == 0)
        group.doneSemaphore.Signal();
}

bool JobScheduler::FindNextJob(int& currentGroup, Job& job)
{
    // Staying on the preferred group costs one compare-and-swap and no lock.
    if (currentGroup != -1 && currentGroup == m_PreferredGroup.load(std::memory_order_relaxed) &&
        TakeJob(m_Groups[currentGroup], job))
        return true;

    // Leaving the old group and joining the next happen under one lock, so FindFreeGroup sees an
    // exact holder count.
    ScopedLock<FastMutex> lock(m_Lock);
    if (currentGroup != -1)
        m_Groups[currentGroup].holders -= 1;
    const int preferred = m_PreferredGroup.load(std::memory_order_relaxed);
    for (int i = 0; i < m_GroupCount; ++i)
    {
        // Starts at the preferred group and wraps around: with 16 groups and 14 preferred, the
        // order is 14, 15, 0, 1 and so on.
        const int groupId = (preferred + i) % m_GroupCount;
        if (TakeJob(m_Groups[groupId], job))
        {
            m_Groups[groupId].holders += 1;
            m_PreferredGroup.store(groupId, std::memory_order_relaxed);
            currentGroup = groupId;
            return true;
        }
    }
    currentGroup = -1;
    return false;
}

void* JobScheduler::WorkerLoop(void* userData)
{
    JobScheduler* scheduler = static_cast<JobScheduler*>(userData);
    int currentGroup = -1;
    while (!scheduler->m_Quit.load())
    {
        Job job;
        if (scheduler->FindNextJob(currentGroup, job))
        {
            scheduler->ExecuteJob(scheduler->m_Groups[currentGroup], job);
            continue;
        }
        // Only the worker raises this count; whoever wakes it for a job has already lowered it, so
        // it is not lowered here after the wait.
        scheduler->m_IdleWorkers.fetch_add(1);
        scheduler->m_WorkerSemaphore.WaitForSignal();
    }
    return nullptr;
}

void JobScheduler::WaitForGroup(int groupId)
{
    if (groupId == kNoJobGroup)
        return;
    if (!IsValidGroup(groupId))
    {
        LogMessage("Invalid job group ID", 0, "", 351, kLogModeError, 0, 0);
        return;
    }

    JobGroup& group = m_Groups[groupId];
    // Drops the owner's reference. With 3 unfinished jobs the count goes from 4 to 3, and the job
    // that brings it to 0 signals. If all jobs are done already it goes from 1 to 0 here, no
    // signal is sent, and waiting would never end.
    if (group.activeCount.fetch_sub(1) - 1 != 0)
    {
        m_PreferredGroup.store(groupId, std::memory_order_relaxed);
        Job job;
        // The owner may finish the last job itself; ExecuteJob then signals and the wait below
        // uses up that signal, leaving none for the group's next use.
        while (TakeJob(group, job))
            ExecuteJob(group, job);
        group.doneSemaphore.WaitForSignal();
    }
    // Moves the count from 0 to -1, which marks the group free, so the owner must not use the id
    // after this.
    group.activeCount.fetch_sub(1);
}

void CreateJobScheduler()
{
    CreateJobScheduler(JobScheduler::WorkerCountForProcessors(ProcessorCount()));
}

void CreateJobScheduler(int workerCount)
{
    if (gJobScheduler != nullptr)
        return;
    gJobScheduler = new JobScheduler(workerCount, 16, -1);
}

void DestroyJobScheduler()
{
    delete gJobScheduler;
    gJobScheduler = nullptr;
}

// Null before creation and after destruction.
JobScheduler* GetJobScheduler()
{
    return gJobScheduler;
}
