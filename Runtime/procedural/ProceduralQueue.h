// ProceduralQueue: the one queue that carries generation work of procedural materials between
// the main thread, the loading thread and its generation worker: materials to link and
// generate, input changes, regenerations, and finished images the main thread uploads. Made
// only by CreateProceduralQueue (the player makes none). Uses Thread, Semaphore, the kit and
// the procedural classes.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

#include "Runtime/core/sync/Mutex.h"
#include "Runtime/core/threads/Semaphore.h"
#include "Runtime/core/threads/Thread.h"
#include "Runtime/procedural/ProceduralTypes.h"

struct LoadProgress;
struct ProceduralKitContext;

class ProceduralQueue
{
public:
    ProceduralQueue();
    ~ProceduralQueue();
    ProceduralQueue(const ProceduralQueue&) = delete;
    ProceduralQueue& operator=(const ProceduralQueue&) = delete;

    void QueueInput(ProceduralMaterial* material, const std::string& name, const ProceduralInputValue& value);
    void QueueRebuild(ProceduralMaterial* material);
    void QueueLoading(ProceduralMaterial* material);
    void RegisterAnimated(ProceduralMaterial* material);
    void NotifyDestruction(ProceduralMaterial* material);
    void NotifyTextureDestruction(ProceduralTexture* texture);
    bool IsIdle();
    bool IsLevelDone();
    void WaitForLevel(LoadProgress* progress);
    void Update(bool flush);

    // The level preload counts each load in at its start; materials stamp the count.
    void CountLevelIn() { m_LevelCounter.fetch_add(1); }
    int GetLevelCounter() const { return m_LevelCounter.load(); }
    ProceduralKitContext* GetKitContext() const { return m_KitContext; }

    // Starts the generation worker (not running after construction, so that tests can hold
    // work in the lists); StopWorker joins it.
    void StartWorker();
    void StopWorker();
    bool IsWorkerRunning() const { return m_Worker.IsRunning(); }

    // Called by the worker with the material it is about to run the kit for; tests set one to
    // hold the worker there.
    using WorkerLatch = void (*)(ProceduralMaterial* material);
    void SetWorkerLatch(WorkerLatch latch) { m_WorkerLatch = latch; }

    // For tests and the integration benchmark: a finished record as the worker leaves it.
    void AppendFinished(ProceduralQueueRecord* record);
    size_t CountFinished();
    size_t CountPending();
    size_t CountScheduled();
    size_t CountToLoad();
    // The pending record's value for one input, or false.
    bool FindPendingInput(ProceduralMaterial* material, const std::string& name, ProceduralInputValue& value);
    bool FindScheduledInput(ProceduralMaterial* material, const std::string& name, ProceduralInputValue& value);

private:
    static void* WorkerMain(void* userData);
    void RunWorker();
    bool RunOneJob();
    void GenerateMaterial(ProceduralQueueRecord* record, bool everyOutput);
    static ProceduralQueueRecord* FindRecord(std::list<ProceduralQueueRecord*>& list, ProceduralMaterial* material);

    ProceduralKitContext* m_KitContext = nullptr;
    std::atomic<int> m_LevelCounter{0};
    Mutex m_PendingMutex;
    std::list<ProceduralQueueRecord*> m_Pending;
    Mutex m_ScheduledMutex;
    std::list<ProceduralQueueRecord*> m_Scheduled;
    Mutex m_FinishedMutex;
    std::list<ProceduralQueueRecord*> m_Finished;
    Mutex m_ToLoadMutex;
    std::vector<ProceduralMaterial*> m_ToLoad;
    Mutex m_CurrentMutex;
    ProceduralQueueRecord* m_Current = nullptr;
    Mutex m_WorkerMaterialMutex;
    ProceduralMaterial* m_WorkerMaterial = nullptr;
    Mutex m_AnimatedMutex;
    std::vector<ProceduralMaterial*> m_Animated;
    Mutex m_DestructionMutex;
    std::atomic<bool> m_Waiting{false};
    std::atomic<int32_t> m_WakeFlag{0};
    Semaphore m_Wake;
    Thread m_Worker;
    std::atomic<bool> m_StopRequested{false};
    WorkerLatch m_WorkerLatch = nullptr;
};

// Null unless CreateProceduralQueue made one.
ProceduralQueue* GetProceduralQueue();
ProceduralQueue& CreateProceduralQueue(bool startWorker = true);
void DestroyProceduralQueue();
