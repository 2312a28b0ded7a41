// The render-thread side of the threaded device: owns the real device, reads the client's
// command stream (GfxCommands.h) and performs each command on it, on the thread
// "DarevGfxDeviceWorker" or, without a thread, only replaying display lists on the caller's
// thread. Uses Thread, Semaphore, the job scheduler (CPU skinning) and the device registry.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/core/sync/Mutex.h"
#include "Runtime/core/threads/Semaphore.h"
#include "Runtime/core/threads/Thread.h"
#include "Runtime/core/threads/ThreadedStreamBuffer.h"
#include "Runtime/gfxdevice/GfxDeviceStats.h"
#include "Runtime/gfxdevice/SkinningJobs.h"

class GfxDevice;
class VBO;
class ThreadedDisplayList;

class GfxDeviceWorker
{
public:
    GfxDeviceWorker(int maxCallDepth, ThreadedStreamBuffer* mainStream);
    ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // Creates and registers the real device; with startThread hands the context to a new
    // render thread. Null when the device cannot be made (no thread is started then).
    GfxDevice* Startup(int rendererId, bool startThread);

    // Reads one command from stream and performs it.
    void RunCommand(ThreadedStreamBuffer& stream);
    // Replays a list on the calling thread (no render thread).
    void CallImmediate(ThreadedDisplayList* list);

    void Signal() { m_DoneSemaphore.Signal(); }
    void WaitForSignal() { m_DoneSemaphore.WaitForSignal(); }
    void SignalEvent(int index) { m_EventSemaphores[index].Signal(); }
    void WaitForEvent(int index) { m_EventSemaphores[index].WaitForSignal(); }
    void WaitOnCPUFence(uint32_t fence) const;
    uint32_t GetExecutedFences() const { return m_ExecutedFences.load(std::memory_order_acquire); }
    void GetLastFrameStats(GfxDeviceStats& out);

    bool HasThread() const { return m_Thread != nullptr; }
    GfxDevice* GetRealDevice() const { return m_RealDevice; }
    int GetCallDepth() const { return m_CallDepth; }

    // The reader's side of GfxDeviceClient::WriteBufferData.
    const void* ReadBufferData(ThreadedStreamBuffer& stream, uint32_t size);

private:
    static void* RunThread(void* worker);
    void RunCommandsUntilQuit();
    void PushDisplayList(ThreadedDisplayList* list);
    void PopDisplayList();
    void ExecuteSkinMesh(ThreadedStreamBuffer& stream);
    void ExecuteEndSkinning();
    void ExecuteVertexBufferCommand(int id, ThreadedStreamBuffer& stream);
    void ExecuteReservedCommand(int id, ThreadedStreamBuffer& stream);
    // The command groups RunCommand hands on, each in its own source.
    void ExecuteTextureCommand(int id, ThreadedStreamBuffer& stream);
    void ExecuteRenderTargetCommand(int id, ThreadedStreamBuffer& stream);
    void ExecuteFrameCommand(int id, ThreadedStreamBuffer& stream);

    int m_CallDepth = 0;
    int m_MaxCallDepth = 0;
    Thread* m_Thread = nullptr;
    ThreadedStreamBuffer* m_CurrentStream = nullptr;
    ThreadedStreamBuffer* m_MainStream = nullptr;
    ThreadedStreamBuffer* m_ListStreams = nullptr;
    ThreadedDisplayList** m_CallStack = nullptr;
    std::vector<uint8_t> m_Scratch;
    std::vector<SkinMeshInfo> m_SkinRecords;
    std::vector<VBO*> m_SkinnedBuffers;
    int m_SkinJobGroup = -1;
    Semaphore m_EventSemaphores[2];
    Semaphore m_DoneSemaphore;
    std::atomic<uint32_t> m_ExecutedFences{0};
    Mutex m_StatsMutex;
    GfxDeviceStats m_LastFrameStats;
    GfxDevice* m_RealDevice = nullptr;
    bool m_Quit = false;
};

// Id of the last command any worker performed, for the unhandled-command message.
extern std::atomic<int32_t> lastCommandId;
