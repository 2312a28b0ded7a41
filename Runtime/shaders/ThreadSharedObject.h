// The base of objects that the main thread and the render thread use at once (property
// sheets, GPU programs, display lists): an atomic reference count, and whichever thread
// drops the last reference destroys the object. The count is all it guards.
#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/core/memory/MemLabel.h"

class ThreadSharedObject
{
public:
    // The creator holds the first reference.
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    // For objects made with the global operator new.
    void Release()
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
            delete this;
    }
    // For objects whose memory came from AllocateWithLabel under label; release an object the
    // way it was allocated.
    void ReleaseWithLabel(MemLabel label);
    int GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

protected:
    virtual ~ThreadSharedObject() = default;

private:
    std::atomic<int32_t> m_RefCount{1};
};
