// PreloadManager: the "DarevPreload" thread that performs queued preload operations (level
// reads and the like) while the main thread keeps running frames, and the main thread's
// per-frame half: pending objects finished within a budget, held operations integrated,
// completions delivered. Uses Thread, Mutex, Semaphore and the persistent manager.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Runtime/core/sync/Mutex.h"
#include "Runtime/core/threads/Semaphore.h"
#include "Runtime/core/threads/Thread.h"
#include "Runtime/serialize/AsyncOperation.h"

struct ScriptDomain;

// Main-thread steps owned by modules not built yet; each may stay unset.
struct PreloadHostFunctions
{
    // The device generation code; generations 8 and 3 yield 1 ms per main-thread step.
    int32_t (*getDeviceGeneration)() = nullptr;
};
void SetPreloadHostFunctions(const PreloadHostFunctions& functions);
const PreloadHostFunctions& GetPreloadHostFunctions();

class PreloadManager
{
public:
    PreloadManager();
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Takes a reference; the thread starts at the next main-thread step that finds work.
    void AddToQueue(PreloadManagerOperation* operation);

    // Main thread, once per frame: waits for everything when a queued or running operation
    // must complete this frame, else one step. With an exact frame step in force (a scripted
    // run) every load also ends inside the frame's step, so the frame at which it is done does
    // not depend on how fast the loading thread reads; an operation that scripts hold back
    // still waits for them.
    void UpdatePreloading();
    void UpdatePreloadingSingleStep(bool forceIntegrate);
    // Returns when nothing is queued or loading. Operations held back by scripts are
    // integrated anyway: the wait is a demand for everything queued, and no script runs
    // during it to let them go.
    void WaitForAllOperations();
    bool IsLoadingOrQueued();

    // The main thread takes the thread's integration lock (no read runs while it is held).
    void LockPreloading();
    void UnlockPreloading();

    // 0, 1, 2 or 4; applies to a running thread and selects the main thread's budget.
    void SetThreadPriority(int32_t priority);
    int32_t GetThreadPriority() const { return m_Thread.GetPriority(); }
    // Seconds the main thread spends finishing pending objects per step at this priority.
    static double IntegrationBudgetForPriority(int32_t priority);

    // Joins the thread, delivers finished operations' completions and cancels queued ones.
    void Stop();
    bool IsThreadRunning() const { return m_Thread.IsRunning(); }

    // Loading thread: something waits for the main thread (an operation parked for
    // integration or finished, objects pending); wakes a main thread waiting for everything.
    void NotifyMainThread();

private:
    static void* PreloadThreadMain(void* userData);
    void RunLoadingThread();
    void RunCompletions();
    // Steps until nothing is queued or loading; without `forceIntegrate` also stops once the
    // loading thread has parked an operation that scripts hold back. Delivers the completions
    // of everything finished on the way.
    void StepWhileLoading(bool forceIntegrate);
    bool IsHeldBack();
    uint64_t GetHandOverCount();
    // Up to `timeout`, or until the loading thread hands something over
    // after `seenCount`.
    void WaitForHandOver(uint64_t seenCount, std::chrono::milliseconds timeout);

    Thread m_Thread;
    Semaphore m_IntegrationDone;
    Semaphore m_Wake;
    Mutex m_QueueMutex;
    Mutex m_IntegrationMutex;
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_Finished;
    PreloadManagerOperation* m_Current = nullptr;
    std::atomic<PreloadManagerOperation*> m_AwaitingIntegration{nullptr};
    ScriptDomain* m_ScriptDomain = nullptr;
    // Our own request: the thread's join would wait for ever on a thread parked for integration.
    std::atomic<bool> m_QuitRequested{false};
    // Hand-overs counted so that a notice given between the check and the wait is not lost.
    std::mutex m_HandOverMutex;
    std::condition_variable m_HandOverCondition;
    uint64_t m_HandOverCount = 0;
};

// Made on first use.
PreloadManager& GetPreloadManager();
PreloadManager* GetPreloadManagerPtr();
void DestroyPreloadManager();
