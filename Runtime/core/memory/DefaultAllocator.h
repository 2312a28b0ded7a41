// DarevDefaultAllocator: the general heap allocator ("ALLOC_DEFAULT", "ALLOC_GAMEOBJECT",
// "ALLOC_GFX", "ALLOC_PROFILER"). Blocks come from the low-level heap with a BlockHeader;
// every live block is recorded in an AddressBitTree so ownership tests are exact.
// The tree's leaves are guarded by striped locks chosen by address, and the figures are
// kept in per-thread-group shards, so threads working at once seldom meet.
#pragma once

#include <atomic>

#include "Runtime/core/memory/AddressBitTree.h"
#include "Runtime/core/memory/AllocatorStatistics.h"
#include "Runtime/core/memory/BaseAllocator.h"
#include "Runtime/core/memory/SpinLock.h"

template <class LowLevel>
class DarevDefaultAllocator : public BaseAllocator
{
public:
    // The per-block overhead figure of the statistics (an estimate, not the header size).
    static constexpr uint64_t kBlockOverhead = 19;

    explicit DarevDefaultAllocator(const char* name);
    // Live blocks and tree nodes are left alone.
    ~DarevDefaultAllocator() override = default;

    void* Allocate(uint64_t size, uint32_t alignment) override;
    void* Reallocate(void* pointer, uint64_t size, uint32_t alignment) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    bool TryDeallocate(void* pointer) override;
    uint64_t GetPtrSize(const void* pointer) const override;
    void* GetAllocationHandle(const void* pointer) override { return const_cast<void*>(pointer); }
    uint64_t GetAllocatedMemorySize() const override { return m_Statistics.GetAllocated(); }
    uint64_t GetTotalUsedSize() const override { return m_Statistics.GetAllocated() + m_Statistics.GetOverhead(); }
    uint64_t GetReservedSize() const override { return m_Statistics.GetReserved(); }
    uint64_t GetPeakAllocatedSize() const override { return m_Statistics.GetPeak(); }
    uint32_t GetAllocationCount() const override { return m_Statistics.GetCount(); }
    uint64_t GetOverheadSize() const override { return m_Statistics.GetOverhead(); }

    int GetRegionCount() const { return m_Blocks.GetRegionCount(); }

private:
    // One lock per group of tree leaves: every change and test of a leaf holds its lock,
    // so a leaf is never freed under a reader.
    static constexpr uint32_t kLeafLockCount = 64;
    struct alignas(64) LeafLock
    {
        SpinLock lock;
    };

    SpinLock& LeafLockOf(const void* pointer);
    // Both under the pointer's leaf lock. Unregister reads the block's size once the tree
    // has vouched for it; false when the pointer is no block of this allocator.
    bool Register(void* user, uint64_t size);
    bool Unregister(void* user);
    void NoteManyRegions();

    AddressBitTree m_Blocks;
    LeafLock m_LeafLocks[kLeafLockCount];
    ShardedStatistics m_Statistics{kBlockOverhead, true};
    std::atomic<bool> m_ReportedManyRegions{false};
};

struct LowLevelAllocator;
extern template class DarevDefaultAllocator<LowLevelAllocator>;
