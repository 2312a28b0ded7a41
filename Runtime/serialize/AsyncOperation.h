// AsyncOperation: the reference-counted base of every operation that finishes later and
// that scripts can wait for (level loads, asset unloading, bundle requests), with its
// one-shot completion registration. Uses the object model to resolve the completion object.
#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/core/objects/Object.h"

class AsyncOperation
{
public:
    using CompletionCallback = void (*)(Object* object, void* userData);
    using CleanupCallback = void (*)(void* userData);

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    // Virtual operations, in slot order.
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual int32_t GetPriority() { return 0; }
    virtual void SetPriority(int32_t) {}
    virtual bool GetAllowSceneActivation() { return true; }
    virtual void SetAllowSceneActivation(bool) {}

    // The creator holds the first reference; the queue and the script object each add one.
    // Any of them may let go last, on any thread.
    void Retain();
    void Release();
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_acquire); }

    // Main thread only. A later registration replaces an earlier one.
    void SetCompletionCallback(CompletionCallback callback, Object* object, void* userData, CleanupCallback cleanup);
    // Calls the completion (when its object still exists), then the clean-up, and forgets both.
    void InvokeCompletionCallback();
    // Calls only the clean-up and forgets the registration.
    void CancelCompletionCallback();
    bool HasCompletionCallback() const { return m_CompletionCallback != nullptr; }

private:
    std::atomic<int32_t> m_ReferenceCount{1};
    CompletionCallback m_CompletionCallback = nullptr;
    CleanupCallback m_CleanupCallback = nullptr;
    void* m_UserData = nullptr;
    InstanceID m_CompletionObject = 0;
};

// The operations the preload manager runs: priority, done flag and progress as fields.
class PreloadManagerOperation : public AsyncOperation
{
public:
    bool IsDone() override { return m_Done.load(std::memory_order_acquire); }
    float GetProgress() override { return m_Progress.load(std::memory_order_acquire); }
    // Set by scripts on the main thread while the loading thread picks by it.
    int32_t GetPriority() override { return m_Priority.load(std::memory_order_relaxed); }
    void SetPriority(int32_t priority) override { m_Priority.store(priority, std::memory_order_relaxed); }

    virtual void Perform() = 0;
    virtual void IntegrateMainThread() {}
    virtual bool HasIntegrateMainThread() { return false; }
    virtual bool MustCompleteNextFrame() { return false; }

    // Progress is published before done, so a reader that sees done sees the final progress.
    void SetProgress(float progress) { m_Progress.store(progress, std::memory_order_release); }
    void SetDone(bool done)
    {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_Done.store(done, std::memory_order_release);
    }

protected:
    std::atomic<int32_t> m_Priority{0};
    std::atomic<bool> m_Done{false};
    std::atomic<float> m_Progress{0.0f};
};
