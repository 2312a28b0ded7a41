// TLSAllocator: the one allocator behind label 78 "TempAlloc". Each thread's own
// allocator sits in a process-wide thread-specific slot (one POSIX key, so one instance
// only); a table of 128 entries lists them for the usage sums. Uses the hub to release
// a thread's allocator at ThreadCleanup.
#pragma once

#include <atomic>
#include <pthread.h>

#include "Runtime/core/memory/BaseAllocator.h"

// The one thread-specific key, made by the first TLSAllocator. Constant-initialised, so
// it may be asked about before any static initialiser has run.
struct TLSAllocatorSlot
{
    static pthread_key_t s_Key;
    static std::atomic<bool> s_Created;
    // Mirrors the calling thread's slot for the fast path of every temporary request.
    static inline thread_local void* s_Current = nullptr;
};

template <class Allocator>
class TLSAllocator : public BaseAllocator
{
public:
    static constexpr int kMaxThreads = 128;

    explicit TLSAllocator(const char* name);
    ~TLSAllocator() override;

    void* Allocate(uint64_t size, uint32_t alignment) override;
    void* Reallocate(void* pointer, uint64_t size, uint32_t alignment) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    bool IsAssigned() const override;
    uint64_t GetAllocatedMemorySize() const override;
    uint64_t GetTotalUsedSize() const override;
    uint64_t GetReservedSize() const override;
    uint64_t GetPtrSize(const void* pointer) const override;
    // Takes ownership of the allocator, which must come from the hub under label 6.
    void ThreadInitialize(BaseAllocator* allocator) override;
    void ThreadCleanup() override;
    void FrameMaintenance(bool) override {}

    Allocator* GetCurrentAllocator() const { return static_cast<Allocator*>(TLSAllocatorSlot::s_Current); }
    static int GetInstanceCount() { return sInstanceCount.load(); }

private:
    std::atomic<Allocator*> m_Threads[kMaxThreads] = {};

    static std::atomic<int> sInstanceCount;
};

class StackAllocator;
extern template class TLSAllocator<StackAllocator>;
