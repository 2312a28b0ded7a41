/*
 * Runs queued operations one at a time on a loading thread while the main thread steps alongside
 * it. An operation moves from the queue to current and then to finished; one that needs the main
 * thread is parked in between until a step integrates it and signals back. The queue mutex guards
 * those three places, while the integration mutex is held during a read. The main thread's steps
 * also start the thread when work is waiting, and deliver completions.
 */
#include "Runtime/player/PreloadManager.h"

#include <chrono>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/procedural/ProceduralQueue.h"

namespace
{
constexpr uint32_t kPreloadThreadStackSize = 0x80000;
constexpr uint64_t kPreloadThreadTempAllocatorSize = 0x40000;

PreloadHostFunctions g_PreloadHostFunctions;
PreloadManager* g_PreloadManager = nullptr;
}

void SetPreloadHostFunctions(const PreloadHostFunctions& functions)
{
    g_PreloadHostFunctions = functions;
}

const PreloadHostFunctions& GetPreloadHostFunctions()
{
    return g_PreloadHostFunctions;
}

PreloadManager::PreloadManager()
{
    m_Thread.SetName("DarevPreload");
    m_IntegrationDone.Create();
    m_Wake.Create();
}

// The thread waits on both semaphores, so it has to be gone before they are destroyed.
PreloadManager::~PreloadManager()
{
    Stop();
    m_IntegrationDone.Destroy();
    m_Wake.Destroy();
}

void PreloadManager::AddToQueue(PreloadManagerOperation* operation)
{
    ScopedLock lock(m_QueueMutex);
    operation->Retain();
    m_Queue.push_back(operation);
    // Signalled under the queue lock because the loading thread destroys and recreates this
    // semaphore under the same lock.
    m_Wake.Signal();
}

void* PreloadManager::PreloadThreadMain(void* userData)
{
    static_cast<PreloadManager*>(userData)->RunLoadingThread();
    return nullptr;
}

void PreloadManager::RunLoadingThread()
{
    GetAllocatorHub().SetTempAllocatorSize(kPreloadThreadTempAllocatorSize);
    // Script components read here make script objects: the collector must see this stack.
    ScriptThread* scriptThread = m_ScriptDomain != nullptr ? ScriptRuntime::ThreadAttach() : nullptr;

    while (!m_QuitRequested.load(std::memory_order_acquire))
    {
        m_QueueMutex.Lock();
        if (m_Queue.empty())
        {
            // A fresh semaphore drops wake-ups already consumed by the queue.
            m_Wake.Destroy();
            m_Wake.Create();
            m_QueueMutex.Unlock();
            // Waits with the queue unlocked so that operations can be added. A signal given just
            // before the wait is kept by the semaphore, and the loop then checks the quit flag and
            // the queue again.
            m_Wake.WaitForSignal();
            continue;
        }

        // Highest priority first; among equals the earliest queued.
        size_t chosen = 0;
        // The strict comparison keeps the earlier of two equals: priorities 1, 3, 3 choose index
        // 1.
        for (size_t i = 1; i < m_Queue.size(); ++i)
        {
            if (m_Queue[i]->GetPriority() > m_Queue[chosen]->GetPriority())
                chosen = i;
        }
        m_Current = m_Queue[chosen];
        m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(chosen));
        m_QueueMutex.Unlock();

        m_IntegrationMutex.Lock();
        m_Current->Perform();
        if (m_Current->HasIntegrateMainThread())
        {
            m_AwaitingIntegration.store(m_Current, std::memory_order_seq_cst);
            // Parks without the integration lock. Otherwise LockPreloading, whose steps do not
            // force integration, would wait for ever on an operation that scripts hold back.
            m_IntegrationMutex.Unlock();
            NotifyMainThread();
            m_IntegrationDone.WaitForSignal();
            m_IntegrationMutex.Lock();
        }

        // Filing the operation as finished and clearing the current one happen under one lock, so
        // whoever holds it never finds the operation in neither place.
        m_QueueMutex.Lock();
        m_Finished.push_back(m_Current);
        m_Current = nullptr;
        m_QueueMutex.Unlock();
        m_IntegrationMutex.Unlock();
        NotifyMainThread();
    }

    if (scriptThread != nullptr)
        ScriptRuntime::ThreadDetach(scriptThread);
}

// Seconds per step, so kNormalPriority allows 10 ms; an unlisted value gets the same 4 ms as
// kBelowNormalPriority.
double PreloadManager::IntegrationBudgetForPriority(int32_t priority)
{
    switch (priority)
    {
    case kLowPriority:
        return 0.002;
    case kBelowNormalPriority:
        return 0.004;
    case kNormalPriority:
        return 0.010;
    case kHighPriority:
        return 0.050;
    default:
        return 0.004;
    }
}

// Does one round of the main thread's share. With `forceIntegrate` a parked operation is
// integrated even if its scene activation is not allowed yet.
void PreloadManager::UpdatePreloadingSingleStep(bool forceIntegrate)
{
    const PreloadHostFunctions& host = g_PreloadHostFunctions;
    if (host.getDeviceGeneration != nullptr)
    {
        const int32_t generation = host.getDeviceGeneration();
        if (generation == 8 || generation == 3)
            Thread::Sleep(0.001);
    }

    if (!m_Thread.IsRunning())
    {
        bool hasWork;
        {
            ScopedLock lock(m_QueueMutex);
            hasWork = !m_Queue.empty();
        }
        if (hasWork)
        {
            // Stop leaves the flag set, and a new thread would leave its loop at once if it were
            // not cleared. The script domain is also stored before the start, because the thread
            // reads it on entry to decide whether to attach.
            m_QuitRequested.store(false, std::memory_order_release);
            m_ScriptDomain = ScriptRuntime::GetDomain();
            m_Thread.Run(&PreloadThreadMain, this, kPreloadThreadStackSize);
        }
    }

    Texture2D::UploadPendingTextures();
    // A load waits for the procedural outputs it queued: integrate them while it does.
    if (ProceduralQueue* queue = GetProceduralQueue(); queue != nullptr && !queue->IsLevelDone())
        queue->Update(forceIntegrate);

    GetPersistentManager().IntegrateWithBudget(IntegrationBudgetForPriority(m_Thread.GetPriority()));

    PreloadManagerOperation* awaiting = m_AwaitingIntegration.load(std::memory_order_seq_cst);
    if (awaiting != nullptr && (awaiting->GetAllowSceneActivation() || forceIntegrate))
    {
        // Cleared before the signal: once woken, the thread may park its next operation here, and
        // a later clear would erase that one and leave the thread waiting.
        m_AwaitingIntegration.store(nullptr, std::memory_order_seq_cst);
        awaiting->IntegrateMainThread();
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_IntegrationDone.Signal();
    }

    RunCompletions();
}

// Takes the whole list under the lock and calls back without it, so a callback may queue another
// operation. The release gives back the reference taken by AddToQueue, which the operation carried
// through every stage.
void PreloadManager::RunCompletions()
{
    std::vector<PreloadManagerOperation*> finished;
    {
        ScopedLock lock(m_QueueMutex);
        finished.swap(m_Finished);
    }
    for (PreloadManagerOperation* operation : finished)
    {
        operation->InvokeCompletionCallback();
        operation->Release();
    }
}

void PreloadManager::UpdatePreloading()
{
    bool mustComplete = false;
    {
        // Only the decision is made under the lock; the steps that follow take it themselves, and
        // the loading thread needs it to make progress.
        ScopedLock lock(m_QueueMutex);
        for (PreloadManagerOperation* operation : m_Queue)
            mustComplete = mustComplete || operation->MustCompleteNextFrame();
        if (m_Current != nullptr)
            mustComplete = mustComplete || m_Current->MustCompleteNextFrame();
    }
    const TimeManager* time = GetTimeManagerPointer();
    // Without a time manager the frame counts as not stepped, and a single step is done.
    const bool stepped = time != nullptr && time->GetFrameTimeStep() > 0.0f;
    if (mustComplete)
        WaitForAllOperations();
    else if (stepped && IsLoadingOrQueued() && !IsHeldBack())
        StepWhileLoading(false);
    else
        UpdatePreloadingSingleStep(false);
}

bool PreloadManager::IsHeldBack()
{
    PreloadManagerOperation* awaiting = m_AwaitingIntegration.load(std::memory_order_seq_cst);
    return awaiting != nullptr && !awaiting->GetAllowSceneActivation();
}

void PreloadManager::NotifyMainThread()
{
    {
        std::lock_guard<std::mutex> lock(m_HandOverMutex);
        ++m_HandOverCount;
    }
    m_HandOverCondition.notify_all();
}

uint64_t PreloadManager::GetHandOverCount()
{
    std::lock_guard<std::mutex> lock(m_HandOverMutex);
    return m_HandOverCount;
}

// The count decides, not the notification: if 5 was seen and the thread has since made it 6, the
// wait returns at once.
void PreloadManager::WaitForHandOver(uint64_t seenCount, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_HandOverMutex);
    m_HandOverCondition.wait_for(lock, timeout,
                                 [&] { return m_HandOverCount != seenCount; });
}

void PreloadManager::WaitForAllOperations()
{
    StepWhileLoading(true);
}

void PreloadManager::StepWhileLoading(bool forceIntegrate)
{
    // A fixed 20 ms sleep between steps would cost more than the read of a level: the wait
    // ends early when the loading thread hands something over. Records the main thread may
    // not integrate yet (a level still being read) are no reason to spin: that would fight
    // the loading thread for the record lock once per object. The short wait covers the
    // moment integration is allowed, which is not handed over.
    PersistentManager& manager = GetPersistentManager();
    while (IsLoadingOrQueued() && (forceIntegrate || !IsHeldBack()))
    {
        // Read before the step, so that a hand-over made while the step runs also ends the wait.
        const uint64_t seenCount = GetHandOverCount();
        UpdatePreloadingSingleStep(forceIntegrate);
        // Pending objects that may be integrated cause no wait at all: the next step spends
        // another budget on them straight away.
        if (!manager.HasPendingObjects())
            WaitForHandOver(seenCount, std::chrono::milliseconds(20));
        else if (!manager.IsIntegrationAllowed())
            WaitForHandOver(seenCount, std::chrono::milliseconds(1));
    }
    // The thread files its last operation as finished when it lets go of it: deliver that
    // completion now rather than at whichever later step happens to see it.
    RunCompletions();
}

// A failed try means that the lock is taken, normally by a running read, and counts as loading. A
// parked thread has released it, but its operation is still the current one, so the answer stays
// true.
bool PreloadManager::IsLoadingOrQueued()
{
    if (!m_IntegrationMutex.TryLock())
        return true;
    m_IntegrationMutex.Unlock();
    ScopedLock lock(m_QueueMutex);
    return m_Current != nullptr || !m_Queue.empty();
}

// Keeps stepping instead of blocking, because the read that holds the lock may itself be waiting
// for work done in these steps, such as procedural outputs. It can return while an operation is
// parked. The caller holds the lock until UnlockPreloading.
void PreloadManager::LockPreloading()
{
    while (!m_IntegrationMutex.TryLock())
    {
        UpdatePreloadingSingleStep(false);
        Thread::Sleep(0.004);
    }
}

void PreloadManager::UnlockPreloading()
{
    m_IntegrationMutex.Unlock();
}

void PreloadManager::SetThreadPriority(int32_t priority)
{
    m_Thread.SetPriority(priority);
}

void PreloadManager::Stop()
{
    // The thread looks at this flag only between operations, so one already being performed is
    // carried through.
    m_QuitRequested.store(true, std::memory_order_release);
    while (m_Thread.IsRunning())
    {
        // Forced, because a thread parked for integration cannot reach the quit check until its
        // operation is integrated.
        UpdatePreloadingSingleStep(true);
        {
            ScopedLock lock(m_QueueMutex);
            // Repeated in every round: a signal lost when the idle thread recreates its semaphore
            // is followed by another.
            m_Wake.Signal();
        }
        Thread::Sleep(0.01);
    }
    m_Thread.WaitForExit();
    RunCompletions();

    ScopedLock lock(m_QueueMutex);
    // Operations still queued get no completion: the callback is cancelled before the queue's
    // reference is dropped.
    for (PreloadManagerOperation* operation : m_Queue)
    {
        operation->CancelCompletionCallback();
        operation->Release();
    }
    m_Queue.clear();
    m_Finished.clear();
    m_ScriptDomain = nullptr;
}

PreloadManager& GetPreloadManager()
{
    if (g_PreloadManager == nullptr)
        g_PreloadManager = new PreloadManager();
    return *g_PreloadManager;
}

// Null before the first GetPreloadManager and after DestroyPreloadManager; asking here does not
// create the manager.
PreloadManager* GetPreloadManagerPtr()
{
    return g_PreloadManager;
}

void DestroyPreloadManager()
{
    // The pointer stays set while the destructor runs Stop, so a completion delivered there still
    // finds this manager instead of making a second one.
    delete g_PreloadManager;
    g_PreloadManager = nullptr;
}
