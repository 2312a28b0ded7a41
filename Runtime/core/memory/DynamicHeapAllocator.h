// DynamicHeapAllocator: serves requests from large pools taken from the low-level heap,
// each managed by a TLSF pool; a request of a quarter of the pool size or more gets its
// own system block, kept in the large allocation list. The hub's "ALLOC_FALLBACK" heap.
// Threads are spread over arenas, each with its own pool lists and lock, so threads
// allocating at once do not wait for each other; a block released by another thread
// goes back to the arena that owns its pool, under that arena's lock. Each arena keeps
// a few released small blocks per size class, still taken in their pool, and serves the
// next request of the class with one while its memory is warm, without splitting or
// merging; a pool whose last block is released is given back at once all the same. A
// given-back pool's memory is kept for the next pool, as the system heap would keep a
// freed block: up to 48 pools as they are, 16 more with their pages advised away (the
// system takes them when it needs them), so a new pool seldom costs fresh pages. Uses Tlsf, BlockHeader, SpinLock and ShardedStatistics.
#pragma once

#include <atomic>

#include "Runtime/core/memory/AllocatorStatistics.h"
#include "Runtime/core/memory/BaseAllocator.h"
#include "Runtime/core/memory/SpinLock.h"
#include "Runtime/core/memory/Tlsf.h"

template <class LowLevel>
class DynamicHeapAllocator final : public BaseAllocator
{
public:
    static constexpr uint64_t kBlockOverhead = 19;
    static constexpr uint32_t kArenaCount = 8;

    // No memory is taken until the first request. Without locking the caller serialises
    // every call, so one arena serves them all.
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
    uint64_t GetAllocatedMemorySize() const override { return m_Statistics.GetAllocated(); }
    uint64_t GetTotalUsedSize() const override { return m_Statistics.GetAllocated() + m_Statistics.GetOverhead(); }
    uint64_t GetReservedSize() const override { return m_Statistics.GetReserved(); }
    uint64_t GetPeakAllocatedSize() const override { return m_Statistics.GetPeak(); }
    uint32_t GetAllocationCount() const override { return m_Statistics.GetCount(); }
    uint64_t GetOverheadSize() const override { return m_Statistics.GetOverhead(); }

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
        // The pool's free levels after its last change: a search passes over a pool that
        // cannot serve without touching the pool's memory.
        uint32_t freeLevels;
        // Released blocks of this pool waiting in its arena's cache, not in liveBlocks.
        uint32_t cachedBlocks;
    };
    // A released block in an arena's cache, written over the block's first bytes.
    struct CachedBlock
    {
        CachedBlock* next;
        PoolRecord* record;
    };
    // The cached size classes: blocks below 128 KiB, up to a few of each and a bounded
    // number of bytes per arena.
    static constexpr int kCachedClassCount = 10 * 32;
    static constexpr uint8_t kCachedPerClass = 8;
    static constexpr uint64_t kCachedBytesPerArena = 1024 * 1024;
    // Most recently successful pool first: the list's current pool.
    struct PoolList
    {
        PoolRecord* head = nullptr;
        PoolRecord* tail = nullptr;
    };
    struct PoolIndexEntry
    {
        const char* start;
        const char* end;
        PoolRecord* record;
    };
    // One line each, so that threads in different arenas share nothing while they work.
    struct alignas(64) Arena
    {
        SpinLock lock;
        PoolList smallPools;
        PoolList mainPools;
        // Every pool of both lists, sorted by address, so that a release never walks the
        // lists; the pool ranges sit in the index itself, so the search reads no record.
        PoolIndexEntry* poolIndex = nullptr;
        uint32_t poolIndexCapacity = 0;
        // Read without the lock to pass over arenas that hold no pool.
        std::atomic<uint32_t> poolCount{0};
        CachedBlock* cache[kCachedClassCount] = {};
        uint8_t cacheCount[kCachedClassCount] = {};
        uint64_t cachedBytes = 0;
    };
    struct LargeRecord
    {
        LargeRecord* next;
        void* block;
        void* user;
        uint64_t size;
    };

    uint32_t PreferredArenaIndex() const;
    // The calling thread's arena, locked.
    Arena& LockCallingThreadArena();
    // Each arena counts its blocks in its own statistics shard, under its lock; large
    // allocations count in the shard after them, under the large-list lock.
    uint32_t ArenaShard(const Arena& arena) const { return static_cast<uint32_t>(&arena - m_Arenas); }
    static constexpr uint32_t kLargeShard = kArenaCount;
    static_assert(kLargeShard < ShardedStatistics::kShardCount, "a statistics shard per arena and one for large blocks");
    static void LinkFront(PoolList& list, PoolRecord* record);
    static void Unlink(PoolList& list, PoolRecord* record);
    // Binary search of an arena's pools by address; the caller holds the arena's lock.
    static PoolRecord* FindPool(Arena& arena, const void* pointer);
    // The arena whose pool holds the pointer, returned locked with the pool; null when no
    // pool holds it (nothing is left locked then). The calling thread's arena is asked first.
    Arena* LockArenaOf(const void* pointer, PoolRecord** recordOut);
    static bool AddToIndex(Arena& arena, PoolRecord* record);
    static void RemoveFromIndex(Arena& arena, PoolRecord* record);
    // Releases a block of this heap; false when the pointer is none of its blocks.
    bool ReleaseOwned(void* pointer);
    // The caller holds m_LargeLock.
    LargeRecord* FindLarge(const void* user, LargeRecord** previousOut);
    void* AllocateFromList(Arena& arena, PoolList& list, uint64_t size, uint64_t real);
    PoolRecord* MakePool(Arena& arena, PoolList& list, uint64_t size);
    void* AllocateLarge(uint64_t size, uint32_t alignment, uint64_t real);
    // Gives an empty pool back; the caller holds the arena's lock.
    void FreePool(Arena& arena, PoolRecord* record);
    // A given-back pool's memory and record, or null; the resident ones first.
    PoolRecord* TakeSparePool();
    // Keeps a given-back pool's memory and record for the next pool, or frees them when
    // enough are kept.
    void KeepOrFreePool(PoolRecord* record);
    // Both under the arena's lock. A cached block of the request's class, or null.
    static void* TakeCached(Arena& arena, PoolList& list, int sizeClass);
    // Returns every cached block to its pool and gives back the pools left empty.
    void FlushCache(Arena& arena);
    // Returns a released block to its pool or keeps it in the cache.
    void ReleaseToArena(Arena& arena, PoolRecord* record, void* raw);
    template <class Visit>
    void ForEachPool(Visit visit);

    uint64_t m_SizeThreshold;
    bool m_UseLocking;
    uint64_t m_PoolSize;
    Arena m_Arenas[kArenaCount];
    mutable SpinLock m_LargeLock;
    LargeRecord* m_LargeAllocations = nullptr;
    // Given-back pools of the full pool size, linked through their records' next field;
    // shared by the arenas, as threads come and go.
    struct SpareList
    {
        PoolRecord* head = nullptr;
        uint32_t count = 0;
    };
    static constexpr uint32_t kResidentSpareLimit = 48;
    static constexpr uint32_t kAdvisedSpareLimit = 16;
    SpinLock m_SpareLock;
    SpareList m_ResidentSpares;
    SpareList m_AdvisedSpares;
    ShardedStatistics m_Statistics;
};

struct LowLevelAllocator;
extern template class DynamicHeapAllocator<LowLevelAllocator>;
