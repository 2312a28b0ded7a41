// DynamicHeapAllocator: serves requests from large pools taken from the low-level heap,
// each managed by a TLSF pool; a request of a quarter of the pool size or more gets its
// own system block, kept in the large allocation list. The hub's "ALLOC_FALLBACK" heap.
// Uses Tlsf, BlockHeader and a recursive Mutex.
#pragma once

#include "Runtime/core/memory/BaseAllocator.h"
#include "Runtime/core/memory/Tlsf.h"
#include "Runtime/core/sync/Mutex.h"

template <class LowLevel>
class DynamicHeapAllocator : public BaseAllocator
{
public:
    static constexpr uint64_t kBlockOverhead = 19;

    // No memory is taken until the first request.
    DynamicHeapAllocator(uint64_t poolSize, uint64_t sizeThreshold, bool useLocking, const char* name);
    // Gives every pool back; large allocations are left alone.
    ~DynamicHeapAllocator() override;

    void* Allocate(uint64_t size, uint32_t alignment) override;
    void* Reallocate(void* pointer, uint64_t size, uint32_t alignment) override;
    // A pointer in no pool and not in the large list is reported and left alone.
    void Deallocate(void* pointer) override;
    // Ownership and release under one lock and one pool search.
    bool TryDeallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    bool CheckIntegrity() override;
    void GetFreeBlockHistogram(uint32_t* counters, int counterCount) override;
    void GetUsedBlockHistogram(uint32_t* counters, int counterCount) override;
    uint64_t GetPtrSize(const void* pointer) const override;
    void* GetAllocationHandle(const void* pointer) override { return const_cast<void*>(pointer); }

    // The size a request asks its pool for: size + alignment - 1 + 4, raised to the TLSF
    // second-level step of its class so the pool finds it in the first list it tries.
    static uint64_t PaddedSize(uint64_t size, uint32_t alignment);

    int GetPoolCount() const;
    int GetLargeAllocationCount() const;

private:
    struct PoolList;
    struct PoolRecord
    {
        PoolRecord* previous;
        PoolRecord* next;
        tlsf_t pool;
        void* memory;
        uint32_t size;
        uint32_t liveBlocks;
        PoolList* list;
    };
    // Most recently successful pool first: the list's current pool.
    struct PoolList
    {
        PoolRecord* head = nullptr;
        PoolRecord* tail = nullptr;
    };
    struct LargeRecord
    {
        LargeRecord* next;
        void* block;
        void* user;
        uint64_t size;
    };

    void Lock();
    void Unlock();
    static void LinkFront(PoolList& list, PoolRecord* record);
    static void Unlink(PoolList& list, PoolRecord* record);
    // Binary search of the pools by address; the owning list comes with the pool.
    PoolRecord* FindPool(const void* pointer, PoolList** listOut);
    bool AddToIndex(PoolRecord* record);
    void RemoveFromIndex(PoolRecord* record);
    // Releases a block of this heap; false when the pointer is none of its blocks.
    bool ReleaseOwned(void* pointer);
    LargeRecord* FindLarge(const void* user, LargeRecord** previousOut);
    void* AllocateFromList(PoolList& list, uint64_t size, uint64_t real);
    PoolRecord* MakePool(PoolList& list, uint64_t size);
    template <class Visit>
    void ForEachPool(Visit visit);

    uint64_t m_SizeThreshold;
    PoolList m_SmallPools;
    PoolList m_MainPools;
    Mutex m_Mutex;
    bool m_UseLocking;
    uint64_t m_PoolSize;
    LargeRecord* m_LargeAllocations = nullptr;
    // Every pool of both lists, sorted by address, so that freeing never walks the lists.
    PoolRecord** m_PoolIndex = nullptr;
    uint32_t m_PoolIndexCount = 0;
    uint32_t m_PoolIndexCapacity = 0;
};

struct LowLevelAllocator;
extern template class DynamicHeapAllocator<LowLevelAllocator>;
