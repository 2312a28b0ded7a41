/*
 * Serves blocks from TLSF pools spread over arenas, each arena with its own lock, pool lists,
 * block cache and address index. Allocate locks an arena, tries AllocateFromList and falls back to
 * AllocateLarge, which takes the block straight from the low-level heap and links it in
 * m_LargeAllocations. A release finds the owner from the address, then puts the block in the
 * arena's cache or back in its pool; an emptied pool goes to the spare lists or the low-level
 * heap. The spare lock may be taken while an arena lock is held, so the reverse order must not
 * occur.
 */
#include "Runtime/core/memory/DynamicHeapAllocator.h"

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/BlockHeader.h"
#include "Runtime/core/memory/LowLevelAllocator.h"

namespace
{
// The position of the highest set bit: 100 gives 6, 128 gives 7. Zero must be kept out, because
// __builtin_clzll is undefined for it.
int FloorLog2(uint64_t value)
{
    return 63 - __builtin_clzll(value);
}

// Carries a histogram request through the untyped user pointer of the pool walk; used is 1 to
// count blocks in use and 0 to count free ones.
struct HistogramCounters
{
    uint32_t* counters;
    int counterCount;
    int used;
};

void CountBlock(void*, size_t size, int used, void* user)
{
    HistogramCounters* histogram = static_cast<HistogramCounters*>(user);
    if (used != histogram->used || size == 0)
        return;
    // With 8 counters a block of 100 bytes goes to counter 6, while one of 5000 bytes, whose index
    // would be 12, goes to the last counter, 7.
    int index = FloorLog2(size);
    if (index > histogram->counterCount - 1)
        index = histogram->counterCount - 1;
    histogram->counters[index] += 1;
}

void IgnoreBlock(void*, size_t, int, void*) {}

// The arena a thread allocates from, shared by every heap; picked from the thread's
// number at first and moved when the arena is found busy.
thread_local uint32_t tPreferredHeapArena = UINT32_MAX;

// Hands the whole pages of a released pool back to the system while keeping the range:
// untouched, they cost nothing; touched again, they come back zero-filled or as they were.
void AdvisePoolPagesAway(void* memory, uint64_t size)
{
    // The range shrinks to whole pages, since a partly covered page also holds bytes outside the
    // pool. With 4096-byte pages, 0x3000 bytes at 0x10010 give 0x11000 to 0x13000, two pages. A
    // range without a whole page is left alone, as end - start would be zero or wrap.
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(memory) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(memory) + size) & ~(page - 1);
    if (end <= start)
        return;
    // Lazy freeing is cheaper for the system; kernels without it drop the pages at once.
    if (madvise(reinterpret_cast<void*>(start), end - start, MADV_FREE) != 0)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

void LogUnknownHeapPointer()
{
    LogMessage("Could not find reallocpointer in LargeAllocationlist", 0, __FILE__, __LINE__, kLogModeError, 0, 0);
}
}

// Makes no pool yet; MakePool does so on demand. Reserved bytes do not follow the blocks here: a
// pool is counted whole when it joins an arena, and a large block adds its own size.
template <class LowLevel>
DynamicHeapAllocator<LowLevel>::DynamicHeapAllocator(uint64_t poolSize, uint64_t sizeThreshold, bool useLocking,
                                                     const char* name)
    : BaseAllocator(name), m_SizeThreshold(sizeThreshold), m_UseLocking(useLocking), m_PoolSize(poolSize),
      m_Statistics(kBlockOverhead, false)
{
}

template <class LowLevel>
DynamicHeapAllocator<LowLevel>::~DynamicHeapAllocator()
{
    for (Arena& arena : m_Arenas)
    {
        SpinLock_AutoLock lock(arena.lock);
        // Cached blocks are released blocks: the walks see them free.
        FlushCache(arena);
        for (PoolList* list : {&arena.smallPools, &arena.mainPools})
        {
            PoolRecord* record = list->head;
            while (record != nullptr)
            {
                // The successor is read first because the record itself is freed below.
                PoolRecord* next = record->next;
                tlsf_destroy(record->pool);
                LowLevel::Free(record->memory);
                LowLevel::Free(record);
                record = next;
            }
            list->head = list->tail = nullptr;
        }
        for (int sizeClass = 0; sizeClass < kCachedClassCount; ++sizeClass)
        {
            arena.cache[sizeClass] = nullptr;
            arena.cacheCount[sizeClass] = 0;
        }
        arena.cachedBytes = 0;
        LowLevel::Free(arena.poolIndex);
        arena.poolIndex = nullptr;
        arena.poolIndexCapacity = 0;
        arena.poolCount.store(0, std::memory_order_relaxed);
    }
    // The spares come last because flushing a cache above can empty a pool, which FreePool then
    // parks on these lists.
    SpinLock_AutoLock lock(m_SpareLock);
    for (SpareList* spares : {&m_ResidentSpares, &m_AdvisedSpares})
    {
        while (PoolRecord* record = spares->head)
        {
            spares->head = record->next;
            LowLevel::Free(record->memory);
            LowLevel::Free(record);
        }
        spares->count = 0;
    }
}

// A heap without locking stays on arena 0. Otherwise the thread's number picks the first arena,
// and later calls return whichever arena the thread last moved to, even if it moved while using
// another heap.
template <class LowLevel>
uint32_t DynamicHeapAllocator<LowLevel>::PreferredArenaIndex() const
{
    if (!m_UseLocking)
        return 0;
    if (tPreferredHeapArena == UINT32_MAX)
        tPreferredHeapArena = GetMemoryThreadSlot() % kArenaCount;
    return tPreferredHeapArena;
}

// Returns with the arena's lock held, and the caller must release it. Without m_UseLocking the
// search is skipped and the lock of arena 0 is taken directly.
template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::Arena& DynamicHeapAllocator<LowLevel>::LockCallingThreadArena()
{
    const uint32_t preferred = PreferredArenaIndex();
    if (m_UseLocking)
    {
        // A thread that finds its arena busy moves to a free one and stays there, so
        // threads that start out sharing an arena soon stop meeting.
        for (uint32_t step = 0; step < kArenaCount; ++step)
        {
            const uint32_t index = (preferred + step) % kArenaCount;
            if (m_Arenas[index].lock.TryLock())
            {
                tPreferredHeapArena = index;
                return m_Arenas[index];
            }
        }
    }
    // A locking heap gets here after finding every arena busy, and then waits for the one it
    // preferred.
    m_Arenas[preferred].lock.Lock();
    return m_Arenas[preferred];
}

// Raw size rounded up to one of 32 steps per power of two, so that similar requests share a size.
// For 100 bytes at alignment 16 the raw size is 119, the step is 2 and the result 120; for a raw
// size of 1000 the step is 16 and the result 1008. Up to 32 bytes nothing is rounded.
template <class LowLevel>
uint64_t DynamicHeapAllocator<LowLevel>::PaddedSize(uint64_t size, uint32_t alignment)
{
    uint64_t real = BlockHeader::RawSize(size, alignment);
    if (real > 32)
    {
        const uint64_t step = uint64_t(1) << (FloorLog2(real) - 5);
        real = (real + step - 1) & ~(step - 1);
    }
    return real;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::LinkFront(PoolList& list, PoolRecord* record)
{
    record->previous = nullptr;
    record->next = list.head;
    if (list.head != nullptr)
        list.head->previous = record;
    else
        list.tail = record;
    list.head = record;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::Unlink(PoolList& list, PoolRecord* record)
{
    // A missing neighbour means the record stands at that end of the list, so head or tail moves
    // instead.
    if (record->previous != nullptr)
        record->previous->next = record->next;
    else
        list.head = record->next;
    if (record->next != nullptr)
        record->next->previous = record->previous;
    else
        list.tail = record->previous;
    record->previous = record->next = nullptr;
}

// Needs the arena's lock, under which the index is sorted by start address and its ranges do not
// change. With five pools and an address in pool 3, the search steps to entry 2, then to 3,
// rejects 4 and checks the end of entry 3. An address in a gap between pools gives null.
template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::PoolRecord* DynamicHeapAllocator<LowLevel>::FindPool(Arena& arena,
                                                                                              const void* pointer)
{
    const char* address = static_cast<const char*>(pointer);
    uint32_t count = arena.poolCount.load(std::memory_order_relaxed);
    if (count == 0)
        return nullptr;
    // The last pool starting at or below the address is the only one that can hold it.
    // Halved without branches: release addresses are random, so every branch here would
    // be a coin toss for the predictor.
    const PoolIndexEntry* entry = arena.poolIndex;
    while (count > 1)
    {
        const uint32_t half = count / 2;
        entry = entry[half].start <= address ? entry + half : entry;
        count -= half;
    }
    if (address < entry->start || address >= entry->end)
        return nullptr;
    return entry->record;
}

// On success the owning arena is returned still locked, so the record stays valid until the caller
// unlocks it. On null no lock is held and recordOut is untouched. The search starts at the
// thread's own arena, where its recent blocks are likely to be.
template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::Arena* DynamicHeapAllocator<LowLevel>::LockArenaOf(const void* pointer,
                                                                                           PoolRecord** recordOut)
{
    const uint32_t first = PreferredArenaIndex();
    for (uint32_t step = 0; step < kArenaCount; ++step)
    {
        Arena& arena = m_Arenas[(first + step) % kArenaCount];
        // A pool holding a block that this thread may release was published to it along
        // with the block, so an arena seen empty holds none of its blocks.
        if (arena.poolCount.load(std::memory_order_acquire) == 0)
            continue;
        arena.lock.Lock();
        if (PoolRecord* record = FindPool(arena, pointer))
        {
            *recordOut = record;
            return &arena;
        }
        arena.lock.Unlock();
    }
    return nullptr;
}

// Needs the arena's lock. The larger array is obtained before anything changes, so a failure
// leaves the old index whole and the pool out of it.
template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::AddToIndex(Arena& arena, PoolRecord* record)
{
    const uint32_t count = arena.poolCount.load(std::memory_order_relaxed);
    if (count == arena.poolIndexCapacity)
    {
        const uint32_t capacity = arena.poolIndexCapacity == 0 ? 16 : arena.poolIndexCapacity * 2;
        PoolIndexEntry* grown = static_cast<PoolIndexEntry*>(LowLevel::Malloc(sizeof(PoolIndexEntry) * capacity));
        if (grown == nullptr)
            return false;
        if (count != 0)
            memcpy(grown, arena.poolIndex, sizeof(PoolIndexEntry) * count);
        LowLevel::Free(arena.poolIndex);
        arena.poolIndex = grown;
        arena.poolIndexCapacity = capacity;
    }
    // Entries with a higher start move up one slot to keep the order FindPool depends on: adding
    // 0x3000 to 0x1000 and 0x5000 moves 0x5000 to slot 2 and fills slot 1.
    uint32_t position = count;
    const char* start = static_cast<const char*>(record->memory);
    const char* end = start + record->size;
    while (position > 0 && arena.poolIndex[position - 1].start > start)
    {
        arena.poolIndex[position] = arena.poolIndex[position - 1];
        --position;
    }
    arena.poolIndex[position] = {start, end, record};
    // The release store pairs with the acquire load in LockArenaOf, which reads the count without
    // the lock.
    arena.poolCount.store(count + 1, std::memory_order_release);
    return true;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::RemoveFromIndex(Arena& arena, PoolRecord* record)
{
    const uint32_t count = arena.poolCount.load(std::memory_order_relaxed);
    uint32_t position = 0;
    while (position < count && arena.poolIndex[position].record != record)
        ++position;
    if (position == count)
        return;
    // Closing the gap keeps the remaining entries sorted; for the last entry the length is zero.
    memmove(arena.poolIndex + position, arena.poolIndex + position + 1,
            sizeof(PoolIndexEntry) * (count - position - 1));
    arena.poolCount.store(count - 1, std::memory_order_release);
}

// Needs m_LargeLock. The match is on the exact user pointer. A previous of null means the record
// is the head; when nothing is found, previousOut is not written.
template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::LargeRecord* DynamicHeapAllocator<LowLevel>::FindLarge(
    const void* user, LargeRecord** previousOut)
{
    LargeRecord* previous = nullptr;
    for (LargeRecord* record = m_LargeAllocations; record != nullptr; previous = record, record = record->next)
    {
        if (record->user == user)
        {
            if (previousOut != nullptr)
                *previousOut = previous;
            return record;
        }
    }
    return nullptr;
}

// Resident spares go first because their pages were not handed back to the system. The record
// comes with memory and size set, but its old pool state is void until MakePool creates the pool
// again.
template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::PoolRecord* DynamicHeapAllocator<LowLevel>::TakeSparePool()
{
    SpinLock_AutoLock lock(m_SpareLock);
    for (SpareList* spares : {&m_ResidentSpares, &m_AdvisedSpares})
    {
        if (PoolRecord* record = spares->head)
        {
            spares->head = record->next;
            spares->count -= 1;
            return record;
        }
    }
    return nullptr;
}

// The record must already be out of its arena's list and index, as next is reused for the spare
// list. Pools of a reduced size are freed, so every spare has exactly m_PoolSize bytes and fits
// any later MakePool.
template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::KeepOrFreePool(PoolRecord* record)
{
    if (record->size == m_PoolSize)
    {
        SpinLock_AutoLock lock(m_SpareLock);
        SpareList* spares = nullptr;
        if (m_ResidentSpares.count < kResidentSpareLimit)
            spares = &m_ResidentSpares;
        else if (m_AdvisedSpares.count < kAdvisedSpareLimit)
        {
            spares = &m_AdvisedSpares;
            AdvisePoolPagesAway(record->memory, record->size);
        }
        if (spares != nullptr)
        {
            record->next = spares->head;
            spares->head = record;
            spares->count += 1;
            return;
        }
    }
    LowLevel::Free(record->memory);
    LowLevel::Free(record);
}

// Needs the arena's lock. The pool joins the index, the reserved figure and the list after the
// steps that can fail, so a null return leaves the arena's pools as they were.
template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::PoolRecord* DynamicHeapAllocator<LowLevel>::MakePool(Arena& arena,
                                                                                              PoolList& list,
                                                                                              uint64_t size)
{
    PoolRecord* record = TakeSparePool();
    if (record == nullptr)
    {
        uint64_t poolSize = m_PoolSize;
        void* memory = nullptr;
        // Under memory pressure a smaller pool still helps, down to just over twice the request.
        while ((memory = LowLevel::Malloc(poolSize)) == nullptr)
        {
            // With 1 MiB pools and a request of 100 KiB, the sizes tried are 1024, 512 and 256
            // KiB; 128 KiB is not above twice the request, so the search ends there.
            poolSize /= 2;
            if (poolSize <= 2 * size)
                return nullptr;
        }
        record = static_cast<PoolRecord*>(LowLevel::Malloc(sizeof(PoolRecord)));
        if (record == nullptr)
        {
            LowLevel::Free(memory);
            return nullptr;
        }
        record->memory = memory;
        record->size = static_cast<uint32_t>(poolSize);
    }
    tlsf_t pool = tlsf_create(record->memory, record->size);
    if (pool == nullptr)
    {
        LowLevel::Free(record->memory);
        LowLevel::Free(record);
        return nullptr;
    }
    record->pool = pool;
    // A spare still carries the figures of its former use, so all of them are set anew.
    record->liveBlocks = 0;
    record->list = &list;
    record->freeLevels = tlsf_free_levels(pool);
    record->cachedBlocks = 0;
    if (!AddToIndex(arena, record))
    {
        KeepOrFreePool(record);
        return nullptr;
    }
    m_Statistics.AddReservedLocked(ArenaShard(arena), static_cast<int64_t>(record->size));
    LinkFront(list, record);
    return record;
}

// Needs the arena's lock and a pool with neither live nor cached blocks. It leaves the list and
// index before its memory goes, so no lookup can land in it. The record must not be used
// afterwards: it may be freed or taken by another arena.
template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::FreePool(Arena& arena, PoolRecord* record)
{
    Unlink(*record->list, record);
    RemoveFromIndex(arena, record);
    tlsf_destroy(record->pool);
    m_Statistics.AddReservedLocked(ArenaShard(arena), -static_cast<int64_t>(record->size));
    KeepOrFreePool(record);
}

// Looks at the newest block of the class and nothing deeper. This relies on any block filed under
// the class that tlsf_search_class names being large enough for the request.
template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::TakeCached(Arena& arena, PoolList& list, int sizeClass)
{
    if (sizeClass >= kCachedClassCount)
        return nullptr;
    CachedBlock* cached = arena.cache[sizeClass];
    // A block of the small-request list serves only that list, and the other way round.
    if (cached == nullptr || cached->record->list != &list)
        return nullptr;
    // The links lie inside the block itself, so they are read before the caller gets the memory
    // and overwrites them.
    arena.cache[sizeClass] = cached->next;
    arena.cacheCount[sizeClass] -= 1;
    arena.cachedBytes -= tlsf_block_size(cached);
    cached->record->cachedBlocks -= 1;
    cached->record->liveBlocks += 1;
    return cached;
}

// Returns the cached blocks to their pools, where they can merge with free neighbours. It can
// unlink and free pools, so a caller must not hold a record across it or be in the middle of
// walking a pool list.
template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::FlushCache(Arena& arena)
{
    for (int sizeClass = 0; sizeClass < kCachedClassCount; ++sizeClass)
    {
        CachedBlock* cached = arena.cache[sizeClass];
        arena.cache[sizeClass] = nullptr;
        arena.cacheCount[sizeClass] = 0;
        arena.cachedBytes = 0;
        while (cached != nullptr)
        {
            // Both fields are read before the release, because the pool may write its own
            // free-block links over them.
            CachedBlock* next = cached->next;
            PoolRecord* record = cached->record;
            tlsf_release(record->pool, cached);
            record->freeLevels = tlsf_free_levels(record->pool);
            // A pool goes once its last cached block is in and no live one remains; no block still
            // waiting in the cache can therefore lie in freed memory.
            if (--record->cachedBlocks == 0 && record->liveBlocks == 0)
                FreePool(arena, record);
            cached = next;
        }
    }
}

// Takes the raw address, not the user pointer, under the arena's lock. When the last live block
// goes, the pool is given up and the record is invalid on return.
template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::ReleaseToArena(Arena& arena, PoolRecord* record, void* raw)
{
    if (--record->liveBlocks == 0)
    {
        tlsf_release(record->pool, raw);
        record->freeLevels = tlsf_free_levels(record->pool);
        // The pool's cached blocks go back with the rest of the cache, which gives the pool
        // back once the last of them is in.
        if (record->cachedBlocks != 0)
            FlushCache(arena);
        else
            FreePool(arena, record);
        return;
    }
    // A cached block still counts as allocated inside its pool, so it does not merge and
    // freeLevels needs no update. It moves from liveBlocks to cachedBlocks, which keeps the pool
    // from being freed under it. The limits on count and bytes bound the memory held this way.
    const int sizeClass = tlsf_block_class(raw);
    const uint64_t blockSize = tlsf_block_size(raw);
    if (sizeClass < kCachedClassCount && arena.cacheCount[sizeClass] < kCachedPerClass &&
        arena.cachedBytes + blockSize <= kCachedBytesPerArena)
    {
        arena.cachedBytes += blockSize;
        CachedBlock* cached = static_cast<CachedBlock*>(raw);
        cached->next = arena.cache[sizeClass];
        cached->record = record;
        arena.cache[sizeClass] = cached;
        arena.cacheCount[sizeClass] += 1;
        record->cachedBlocks += 1;
        return;
    }
    tlsf_release(record->pool, raw);
    record->freeLevels = tlsf_free_levels(record->pool);
}

// Tries the cheapest source first: the cache, the pool at the head of the list, the other pools,
// then a new pool. Needs the arena's lock, and counts the block in liveBlocks on each successful
// path. Null sends Allocate to AllocateLarge.
template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateFromList(Arena& arena, PoolList& list, uint64_t size, uint64_t real)
{
    const int sizeClass = tlsf_search_class(real);
    if (void* raw = TakeCached(arena, list, sizeClass))
        return raw;
    PoolRecord* current = list.head;
    if (current != nullptr)
    {
        if (void* raw = tlsf_allocate(current->pool, real))
        {
            current->liveBlocks += 1;
            current->freeLevels = tlsf_free_levels(current->pool);
            return raw;
        }
        current->freeLevels = tlsf_free_levels(current->pool);
    }
    // A request of a quarter pool or more gets no further search and no new pool. With 1 MiB
    // pools, 256 KiB is served from the cache or the head pool, or else becomes a large
    // allocation.
    if (size >= m_PoolSize / 4)
        return nullptr;
    // There are 32 classes to a level, and freeLevels has a bit for each level with free blocks.
    // Class 70 is level 2, so a pool with bits 0 and 1 alone is skipped without touching its
    // memory.
    const int level = sizeClass / 32;
    for (PoolRecord* record = list.tail; record != nullptr && record != current; record = record->previous)
    {
        if ((record->freeLevels >> level) == 0)
            continue;
        void* raw = tlsf_allocate(record->pool, real);
        record->freeLevels = tlsf_free_levels(record->pool);
        if (raw != nullptr)
        {
            // The pool that could serve moves to the front, where the next request tries it first.
            // The loop can go on using record because it returns here.
            Unlink(list, record);
            LinkFront(list, record);
            record->liveBlocks += 1;
            return raw;
        }
    }
    if (m_PoolSize <= 2 * size)
        return nullptr;
    PoolRecord* record = MakePool(arena, list, size);
    if (record == nullptr)
        return nullptr;
    void* raw = tlsf_allocate(record->pool, real);
    record->freeLevels = tlsf_free_levels(record->pool);
    if (raw != nullptr)
        record->liveBlocks += 1;
    return raw;
}

// Runs without an arena lock. Block and record are both obtained and filled in before m_LargeLock
// is taken, so the lock covers just the linking and the figures, and other threads see a complete
// record.
template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateLarge(uint64_t size, uint32_t alignment, uint64_t real)
{
    void* raw = LowLevel::Malloc(real);
    LargeRecord* large = raw != nullptr ? static_cast<LargeRecord*>(LowLevel::Malloc(sizeof(LargeRecord))) : nullptr;
    if (large == nullptr)
    {
        LowLevel::Free(raw);
        PrintConsole("DynamicHeapAllocator out of memory - Could not get memory for large allocation");
        return nullptr;
    }
    void* user = BlockHeader::Write(raw, size, alignment, nullptr);
    large->block = raw;
    large->user = user;
    large->size = size;
    SpinLock_AutoLock lock(m_LargeLock);
    large->next = m_LargeAllocations;
    m_LargeAllocations = large;
    m_Statistics.AddBlockLocked(kLargeShard, size, size);
    return user;
}

template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::Allocate(uint64_t size, uint32_t alignment)
{
    // Checked before PaddedSize, since the header keeps the size in 31 bits.
    if (size >= kMaxAllocationSize)
        return nullptr;
    const uint64_t real = PaddedSize(size, alignment);
    Arena& arena = LockCallingThreadArena();
    // The threshold is compared with the padded size, header included, not with the size the
    // caller asked for.
    void* raw = AllocateFromList(arena, real < m_SizeThreshold ? arena.smallPools : arena.mainPools, size, real);
    if (raw == nullptr)
    {
        arena.lock.Unlock();
        return AllocateLarge(size, alignment, real);
    }
    m_Statistics.AddBlockLocked(ArenaShard(arena), size, 0);
    arena.lock.Unlock();
    // The block is this thread's alone from here: its header is written outside the lock.
    return BlockHeader::Write(raw, size, alignment, nullptr);
}

// Returns false, with nothing changed, for a pointer that lies in no pool and matches no large
// allocation. Pools are asked first, as the large list has to be walked one record at a time.
template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::ReleaseOwned(void* pointer)
{
    PoolRecord* record = nullptr;
    // Ownership is settled from the address before any header is read.
    if (Arena* arena = LockArenaOf(pointer, &record))
    {
        // The size is read first: the release may write links over the header or give the whole
        // pool away.
        const uint64_t size = BlockHeader::Size(pointer);
        ReleaseToArena(*arena, record, BlockHeader::Raw(pointer));
        m_Statistics.RemoveBlockLocked(ArenaShard(*arena), size, 0);
        arena->lock.Unlock();
        return true;
    }
    LargeRecord* large = nullptr;
    {
        SpinLock_AutoLock lock(m_LargeLock);
        LargeRecord* previous = nullptr;
        large = FindLarge(pointer, &previous);
        if (large == nullptr)
            return false;
        if (previous != nullptr)
            previous->next = large->next;
        else
            m_LargeAllocations = large->next;
        // The same two figures that AllocateLarge added, taken from the record rather than the
        // header.
        m_Statistics.RemoveBlockLocked(kLargeShard, large->size, large->size);
    }
    // Once unlinked, the record can no longer be found by other threads, so both frees run outside
    // the lock.
    LowLevel::Free(large->block);
    LowLevel::Free(large);
    return true;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::Deallocate(void* pointer)
{
    if (pointer != nullptr && !ReleaseOwned(pointer))
        LogUnknownHeapPointer();
}

// Unlike Deallocate, an unknown pointer is not logged, as another allocator may own it.
template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::TryDeallocate(void* pointer)
{
    return pointer != nullptr && ReleaseOwned(pointer);
}

// Resizes a pool block in place when the pool allows it; otherwise, and for large blocks, it
// allocates, copies and releases. A null return leaves the old block valid and still owned by the
// caller.
template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::Reallocate(void* pointer, uint64_t size, uint32_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (size >= kMaxAllocationSize)
        return nullptr;
    uint64_t oldSize = 0;
    PoolRecord* record = nullptr;
    if (Arena* arena = LockArenaOf(pointer, &record))
    {
        oldSize = BlockHeader::Size(pointer);
        const uint32_t oldPad = BlockHeader::Pad(pointer);
        void* oldRaw = BlockHeader::Raw(pointer);
        const uint64_t rawSize = BlockHeader::RawSize(size, alignment);
        const uint64_t keep = oldSize < size ? oldSize : size;
        // A shrink in place hands the cut tail back to the pool, whose free-block links then
        // overwrite it: what is kept must lie inside the new raw size first.
        const uint32_t keptPad = BlockHeader::PrepareResize(oldRaw, oldPad, keep, rawSize);
        // Take a block at raw 0x1010 with alignment 64, so pad 44, cut to 100 bytes at alignment
        // 16: the new raw size is 119, but the kept bytes would end at 4 + 44 + 100 = 148. They
        // were therefore moved to pad 0, ending at 104.
        char* raw = static_cast<char*>(tlsf_resize(record->pool, oldRaw, rawSize));
        record->freeLevels = tlsf_free_levels(record->pool);
        if (raw != nullptr)
        {
            // Removing before adding keeps the peak honest: growing from 1000 to 1200 bytes the
            // other way round would briefly count 2200.
            m_Statistics.RemoveBlockLocked(ArenaShard(*arena), oldSize, 0);
            m_Statistics.AddBlockLocked(ArenaShard(*arena), size, 0);
        }
        else
            BlockHeader::UndoPrepareResize(oldRaw, oldSize, oldPad, keptPad, keep);
        // The lock must go before the fallback below, since Allocate and Deallocate may want this
        // same arena.
        arena->lock.Unlock();
        if (raw != nullptr)
        {
            // The pad depends on the new alignment. The kept bytes move before the header is
            // written, because the header words can fall where those bytes still lie: from pad 0
            // to pad 12, the header covers raw + 8 to raw + 16.
            const uint32_t newPad = BlockHeader::PadFor(raw, alignment);
            BlockHeader::FinishResize(raw, keptPad, newPad, keep);
            return BlockHeader::Write(raw, size, newPad);
        }
    }
    else
    {
        // Large blocks are not resized in place. The lock covers just the lookup, as the block
        // itself stays with the caller.
        bool found = false;
        {
            SpinLock_AutoLock lock(m_LargeLock);
            if (LargeRecord* large = FindLarge(pointer, nullptr))
            {
                oldSize = large->size;
                found = true;
            }
        }
        if (!found)
        {
            LogUnknownHeapPointer();
            return nullptr;
        }
    }

    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    // Copies the smaller size, so neither block is overrun. The old block is released after the
    // copy, when its data is no longer needed.
    memcpy(moved, pointer, oldSize < size ? oldSize : size);
    Deallocate(pointer);
    return moved;
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::Contains(const void* pointer)
{
    PoolRecord* record = nullptr;
    if (Arena* arena = LockArenaOf(pointer, &record))
    {
        // LockArenaOf hands the arena over locked, even though just the answer matters here.
        arena->lock.Unlock();
        return true;
    }
    SpinLock_AutoLock lock(m_LargeLock);
    return FindLarge(pointer, nullptr) != nullptr;
}

// The visitor runs under the arena's lock and so must not allocate from or release to this heap.
// The flush comes before the lists are read because it may free pools.
template <class LowLevel>
template <class Visit>
void DynamicHeapAllocator<LowLevel>::ForEachPool(Visit visit)
{
    for (Arena& arena : m_Arenas)
    {
        SpinLock_AutoLock lock(arena.lock);
        // Cached blocks are released blocks: the walks see them free.
        FlushCache(arena);
        for (PoolList* list : {&arena.smallPools, &arena.mainPools})
        {
            for (PoolRecord* record = list->head; record != nullptr; record = record->next)
                visit(record);
        }
    }
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::CheckIntegrity()
{
    // Each pass locks the arenas one after another, so other threads may change pools between the
    // two.
    ForEachPool([](PoolRecord* record) { tlsf_check_pool(record->pool); });
    ForEachPool([](PoolRecord* record) { tlsf_walk_pool(record->pool, IgnoreBlock, nullptr); });
    return true;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::GetFreeBlockHistogram(uint32_t* counters, int counterCount)
{
    if (counters == nullptr || counterCount <= 0)
        return;
    // Cleared once up front, since the counts of all pools add up in the same counters.
    memset(counters, 0, sizeof(uint32_t) * static_cast<size_t>(counterCount));
    HistogramCounters histogram{counters, counterCount, 0};
    ForEachPool([&](PoolRecord* record) { tlsf_walk_pool(record->pool, CountBlock, &histogram); });
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::GetUsedBlockHistogram(uint32_t* counters, int counterCount)
{
    if (counters == nullptr || counterCount <= 0)
        return;
    HistogramCounters histogram{counters, counterCount, 1};
    ForEachPool([&](PoolRecord* record) { tlsf_walk_pool(record->pool, CountBlock, &histogram); });
}

// Reads the word below the pointer without a lock or an ownership test, so the pointer must be a
// live block of this heap.
template <class LowLevel>
uint64_t DynamicHeapAllocator<LowLevel>::GetPtrSize(const void* pointer) const
{
    return BlockHeader::Size(pointer);
}

// Counts pools in use by arenas, not spares. Without locks the sum is approximate while other
// threads add or free pools.
template <class LowLevel>
int DynamicHeapAllocator<LowLevel>::GetPoolCount() const
{
    int count = 0;
    for (const Arena& arena : m_Arenas)
        count += static_cast<int>(arena.poolCount.load(std::memory_order_relaxed));
    return count;
}

template <class LowLevel>
int DynamicHeapAllocator<LowLevel>::GetLargeAllocationCount() const
{
    SpinLock_AutoLock lock(m_LargeLock);
    int count = 0;
    for (const LargeRecord* record = m_LargeAllocations; record != nullptr; record = record->next)
        ++count;
    return count;
}

// The member definitions are in this source file, so a heap over another low-level type needs an
// instantiation here too.
template class DynamicHeapAllocator<LowLevelAllocator>;
