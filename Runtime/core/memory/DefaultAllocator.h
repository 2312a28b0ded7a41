// DarevDefaultAllocator: the general heap allocator ("ALLOC_DEFAULT", "ALLOC_GAMEOBJECT",
// "ALLOC_GFX", "ALLOC_PROFILER"). Blocks come from the low-level heap with a BlockHeader;
// every live block is recorded in an AddressBitTree so ownership tests are exact.
// Uses a recursive Mutex for statistics and the tree.
#pragma once

#include "Runtime/core/memory/AddressBitTree.h"
#include "Runtime/core/memory/BaseAllocator.h"
#include "Runtime/core/sync/Mutex.h"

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

    int GetRegionCount() const { return m_Blocks.GetRegionCount(); }

private:
    // Both run under the mutex.
    bool Register(void* user, uint64_t size);
    bool Unregister(void* user, uint64_t size);

    AddressBitTree m_Blocks{true};
    Mutex m_Mutex;
    bool m_ReportedManyRegions = false;
};

struct LowLevelAllocator;
extern template class DarevDefaultAllocator<LowLevelAllocator>;
