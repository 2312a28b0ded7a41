// BaseAllocator: the interface every labelled allocator implements, with the usage
// figures that the memory overview prints. The allocator hub owns the instances.
#pragma once

#include <cstdint>

// Block headers keep a size in 31 bits, so no allocator serves 2 GiB or more; the
// figure is checked before any size arithmetic so that nothing wraps or truncates.
constexpr uint64_t kMaxAllocationSize = 0x80000000ull;

class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name) : m_Name(name) {}
    virtual ~BaseAllocator() = default;
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(uint64_t size, uint32_t alignment) = 0;
    virtual void* Reallocate(void* pointer, uint64_t size, uint32_t alignment);
    virtual void Deallocate(void* pointer) = 0;
    // Exact for every allocator of this module: a pointer that was not handed out
    // (or was released since) is never claimed, so no foreign block reaches Deallocate.
    virtual bool Contains(const void* pointer) = 0;
    // Releases the block when it is this allocator's, in one step where the allocator can
    // (the hub calls it on every release); false leaves it to the owner search.
    virtual bool TryDeallocate(void* pointer)
    {
        if (!Contains(pointer))
            return false;
        Deallocate(pointer);
        return true;
    }
    // False when the allocator has nothing to serve the calling thread with.
    virtual bool IsAssigned() const { return true; }
    virtual bool CheckIntegrity() { return true; }
    virtual bool ValidatePointer(const void*) { return true; }
    virtual uint64_t GetAllocatedMemorySize() const { return m_AllocatedBytes; }
    virtual uint64_t GetTotalUsedSize() const { return m_AllocatedBytes + m_OverheadBytes; }
    virtual uint64_t GetReservedSize() const { return m_ReservedBytes; }
    virtual uint64_t GetPeakAllocatedSize() const { return m_PeakAllocatedBytes; }
    // Counter i counts blocks of 2^i bytes and more; the last counter takes the rest.
    virtual void GetFreeBlockHistogram(uint32_t* /*counters*/, int /*counterCount*/) {}
    virtual void GetUsedBlockHistogram(uint32_t* /*counters*/, int /*counterCount*/) {}
    virtual uint64_t GetPtrSize(const void*) const { return 0; }
    // Non-null when the allocator can tell its blocks apart by address (the heaps).
    virtual void* GetAllocationHandle(const void*) { return nullptr; }
    virtual const char* GetName() const { return m_Name; }
    virtual void ThreadInitialize(BaseAllocator* /*allocator*/) {}
    virtual void ThreadCleanup() {}
    virtual void FrameMaintenance(bool /*cleanup*/) {}

    virtual uint32_t GetAllocationCount() const { return m_AllocationCount; }
    virtual uint64_t GetOverheadSize() const { return m_OverheadBytes; }

protected:
    void AddBlock(uint64_t size, uint64_t overhead)
    {
        m_AllocatedBytes += size;
        m_OverheadBytes += overhead;
        if (m_AllocatedBytes > m_PeakAllocatedBytes)
            m_PeakAllocatedBytes = m_AllocatedBytes;
        m_AllocationCount += 1;
    }
    void RemoveBlock(uint64_t size, uint64_t overhead)
    {
        m_AllocatedBytes -= size;
        m_OverheadBytes -= overhead;
        m_AllocationCount -= 1;
    }

    const char* m_Name;
    uint64_t m_AllocatedBytes = 0;
    uint64_t m_ReservedBytes = 0;
    uint64_t m_OverheadBytes = 0;
    uint64_t m_PeakAllocatedBytes = 0;
    uint32_t m_AllocationCount = 0;
};

// ((alignment - 1) | 15) + 1: every block is at least 16-byte aligned. An alignment of
// 0 is taken as 1.
inline uint32_t EffectiveAlignment(uint32_t alignment)
{
    return alignment == 0 ? 16u : ((alignment - 1) | 15u) + 1;
}
