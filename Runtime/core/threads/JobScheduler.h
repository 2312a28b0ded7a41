// The job scheduler: spreads short independent jobs over "DarevWorker" threads. A caller
// reserves a job group, submits its jobs, and waits for the group while running the jobs
// still waiting itself. Uses Thread, FastMutex, Semaphore and the labelled allocator.
#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/core/threads/FastMutex.h"
#include "Runtime/core/threads/Semaphore.h"
#include "Runtime/core/threads/Thread.h"

using JobFunction = void* (*)(void* userData);

// What BeginGroup hands out when every group is in use. Jobs submitted to it run at once
// on the caller, and waiting on it returns at once.
constexpr int kNoJobGroup = -1;

struct Job
{
    JobFunction function;
    void* userData;
    void** resultSlot;
};

struct JobGroup
{
    // -1 while free; otherwise 1 for the owner's reference plus 1 per unfinished job.
    std::atomic<int> activeCount{-1};
    // Workers whose current group this is; changed only under the scheduler lock.
    int holders = 0;
    std::atomic<int> nextJob{0};
    std::atomic<int> jobCount{0};
    Job* jobs = nullptr;
    int jobCapacity = 0;
    Semaphore doneSemaphore;
};

class JobScheduler
{
public:
    // firstProcessor -1 lets the workers run anywhere.
    JobScheduler(int threadCount, int groupCount, int firstProcessor);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // A group with room for jobCount jobs, or kNoJobGroup (logged) when none is free.
    int BeginGroup(int jobCount);
    // Called only by the thread that began the group, at most jobCount times. A job that
    // finds no room runs at once on the caller. False for an unknown group id.
    bool SubmitJob(int groupId, JobFunction jobFunction, void* userData, void** resultSlot);
    // Runs the group's waiting jobs on the calling thread, waits for the rest, and frees
    // the group; every result slot is written when it returns.
    void WaitForGroup(int groupId);

    int GetThreadCount() const { return m_ThreadCount; }
    int GetGroupCount() const { return m_GroupCount; }
    // Jobs a valid group can hold before SubmitJob runs them on the caller.
    int GetJobCapacity(int groupId) const { return m_Groups[groupId].jobCapacity; }

    // Workers for a processor count: all processors but the caller's, at most 128.
    static int WorkerCountForProcessors(int processorCount);

private:
    int FindFreeGroup(int jobCount, bool any);
    bool IsValidGroup(int groupId) const { return groupId >= 0 && groupId < m_GroupCount; }
    void WakeIdleWorkers(int count);
    bool TakeJob(JobGroup& group, Job& job);
    void ExecuteJob(JobGroup& group, const Job& job);
    // A job for a worker; currentGroup is the group it holds, -1 for none.
    bool FindNextJob(int& currentGroup, Job& job);
    static void* WorkerLoop(void* userData);

    JobGroup* m_Groups = nullptr;
    int m_GroupCount = 0;
    int m_ThreadCount = 0;
    Thread* m_Threads = nullptr;
    std::atomic<bool> m_Quit{false};
    FastMutex m_Lock;
    Semaphore m_WorkerSemaphore;
    std::atomic<int> m_IdleWorkers{0};
    // The group idle workers look at first; written under the lock, read without it.
    std::atomic<int> m_PreferredGroup{0};
};

// The program's one scheduler, made at engine start-up and destroyed at shutdown.
void CreateJobScheduler();
// With a given number of workers (0: every job runs on its caller), for runs that must not
// depend on the machine's processors. Nothing when a scheduler exists.
void CreateJobScheduler(int workerCount);
void DestroyJobScheduler();
JobScheduler* GetJobScheduler();
