#include "Runtime/core/memory/SizeClassHeap.h"

#include <sys/mman.h>

thread_local SizeClassHeap::ThreadCache SizeClassHeap::tCache = {};
std::atomic<uintptr_t> SizeClassHeap::sRangeBase{0};
std::atomic<uintptr_t> SizeClassHeap::sRangeMade{0};

namespace
{
// 4 GiB of addresses, reserved without access; chunks are opened as they are needed.
constexpr uintptr_t kSizeClassRangeSize = 0x100000000ull;

// Guards the range's reservation and the making of chunks.
SpinLock gSizeClassRangeLock;
bool gSizeClassRangeFailed = false;

// The live heaps, so that a cache is only ever handed back to a heap that still exists.
SpinLock gSizeClassHeapsLock;
SizeClassHeap* gSizeClassHeaps = nullptr;
std::atomic<uint64_t> gSizeClassSerials{0};

// Gives the calling thread's cache back when the thread ends. Made only on the slow path,
// so the hot paths reach a cache that needs no guard.
struct SizeClassCacheRetirer
{
    ~SizeClassCacheRetirer() { SizeClassHeap::RetireThreadCache(); }
    bool armed = false;
};
thread_local SizeClassCacheRetirer tSizeClassCacheRetirer;
}

SizeClassHeap::SizeClassHeap() : m_Serial(gSizeClassSerials.fetch_add(1, std::memory_order_relaxed) + 1)
{
    SpinLock_AutoLock lock(gSizeClassHeapsLock);
    m_NextLive = gSizeClassHeaps;
    if (m_NextLive != nullptr)
        m_NextLive->m_PreviousLive = this;
    gSizeClassHeaps = this;
}

SizeClassHeap::~SizeClassHeap()
{
    SpinLock_AutoLock lock(gSizeClassHeapsLock);
    if (m_PreviousLive != nullptr)
        m_PreviousLive->m_NextLive = m_NextLive;
    else
        gSizeClassHeaps = m_NextLive;
    if (m_NextLive != nullptr)
        m_NextLive->m_PreviousLive = m_PreviousLive;
}

uint64_t SizeClassHeap::GetBlockSize(const void* pointer) const
{
    const int sizeClass = LiveClassOf(pointer);
    return sizeClass < 0 ? 0 : static_cast<uint64_t>(sizeClass + 1) * 16;
}

char* SizeClassHeap::MakeChunk(uint32_t slotSize)
{
    SpinLock_AutoLock rangeLock(gSizeClassRangeLock);
    uintptr_t base = sRangeBase.load(std::memory_order_relaxed);
    if (base == 0)
    {
        if (gSizeClassRangeFailed)
            return nullptr;
        void* reserved =
            mmap(nullptr, kSizeClassRangeSize + kChunkSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (reserved == MAP_FAILED)
        {
            gSizeClassRangeFailed = true;
            return nullptr;
        }
        base = (reinterpret_cast<uintptr_t>(reserved) + kChunkSize - 1) & ~(kChunkSize - 1);
        sRangeBase.store(base, std::memory_order_release);
    }
    const uintptr_t made = sRangeMade.load(std::memory_order_relaxed);
    char* chunk = reinterpret_cast<char*>(base + made);
    if (made + kChunkSize > kSizeClassRangeSize || mprotect(chunk, kChunkSize, PROT_READ | PROT_WRITE) != 0)
        return nullptr;
    ChunkHeader* header = reinterpret_cast<ChunkHeader*>(chunk);
    header->owner = m_Serial;
    header->slotSize = slotSize;
    header->slotReciprocal = static_cast<uint32_t>(((uint64_t{1} << 32) + slotSize - 1) / slotSize);
    // Published after its header: a lookup that sees the chunk in range reads its owner.
    sRangeMade.store(made + kChunkSize, std::memory_order_release);
    return chunk;
}

void* SizeClassHeap::TakeLocked(int sizeClass)
{
    SharedClass& shared = m_Classes[sizeClass];
    if (void* block = shared.freeList)
    {
        shared.freeList = *static_cast<void**>(block);
        return block;
    }
    for (Orphan& orphan : shared.orphans)
    {
        if (void* block = orphan.blocks)
        {
            orphan.blocks = *static_cast<void**>(block);
            orphan.count -= 1;
            return block;
        }
    }
    const uintptr_t slotSize = SlotSize(sizeClass);
    if ((shared.carve == nullptr || shared.carve + slotSize > shared.carveEnd) &&
        !AdoptOrphanCarve(shared.carve, shared.carveEnd, slotSize, sizeClass))
    {
        char* chunk = MakeChunk(static_cast<uint32_t>(slotSize));
        if (chunk == nullptr)
            return nullptr;
        shared.carve = chunk + kChunkHeaderSize;
        shared.carveEnd = chunk + kChunkSize;
    }
    void* block = shared.carve + kSlotHeaderSize;
    shared.carve += slotSize;
    return block;
}

bool SizeClassHeap::AdoptOrphanBlocks(ThreadCache& cache, int sizeClass)
{
    const uintptr_t slotSize = SlotSize(sizeClass);
    for (Orphan& orphan : m_Classes[sizeClass].orphans)
    {
        if (orphan.blocks == nullptr)
            continue;
        cache.heads[sizeClass] = orphan.blocks;
        cache.counts[sizeClass] = orphan.count;
        orphan.blocks = nullptr;
        orphan.count = 0;
        // The chunk rest goes along when the thread has none of its own left.
        if (cache.carve[sizeClass] == nullptr || cache.carve[sizeClass] + slotSize > cache.carveEnd[sizeClass])
        {
            cache.carve[sizeClass] = orphan.carve;
            cache.carveEnd[sizeClass] = orphan.carveEnd;
            orphan.carve = orphan.carveEnd = nullptr;
        }
        return true;
    }
    return false;
}

bool SizeClassHeap::AdoptOrphanCarve(char*& carve, char*& carveEnd, uintptr_t slotSize, int sizeClass)
{
    for (Orphan& orphan : m_Classes[sizeClass].orphans)
    {
        if (orphan.carve == nullptr)
            continue;
        carve = orphan.carve;
        carveEnd = orphan.carveEnd;
        orphan.carve = orphan.carveEnd = nullptr;
        if (carve + slotSize <= carveEnd)
            return true;
    }
    return false;
}

bool SizeClassHeap::KeepAsOrphan(SharedClass& shared, ThreadCache& cache, int sizeClass)
{
    const bool carveLeft = cache.carve[sizeClass] != nullptr &&
                           cache.carve[sizeClass] + SlotSize(sizeClass) <= cache.carveEnd[sizeClass];
    if (cache.heads[sizeClass] == nullptr && !carveLeft)
        return true;
    for (Orphan& orphan : shared.orphans)
    {
        if (orphan.blocks != nullptr || orphan.carve != nullptr)
            continue;
        orphan.blocks = cache.heads[sizeClass];
        orphan.count = cache.counts[sizeClass];
        orphan.carve = carveLeft ? cache.carve[sizeClass] : nullptr;
        orphan.carveEnd = carveLeft ? cache.carveEnd[sizeClass] : nullptr;
        return true;
    }
    return false;
}

void* SizeClassHeap::RefillThreadCache(ThreadCache& cache, int sizeClass)
{
    const uintptr_t slotSize = SlotSize(sizeClass);
    {
        SharedClass& shared = m_Classes[sizeClass];
        SpinLock_AutoLock lock(shared.lock);
        // An ended thread's blocks come first, all of them; then blocks given back to the
        // shared list, a few at once so the lock is rarely taken; then a chunk rest an ended
        // thread left, before a chunk of the thread's own is cut further or made.
        if (!AdoptOrphanBlocks(cache, sizeClass))
        {
            for (uint32_t count = 0; count < kRefillCount && shared.freeList != nullptr; ++count)
            {
                void* block = shared.freeList;
                shared.freeList = *static_cast<void**>(block);
                *static_cast<void**>(block) = cache.heads[sizeClass];
                cache.heads[sizeClass] = block;
                cache.counts[sizeClass] += 1;
            }
        }
        if (cache.heads[sizeClass] == nullptr &&
            (cache.carve[sizeClass] == nullptr || cache.carve[sizeClass] + slotSize > cache.carveEnd[sizeClass]))
            AdoptOrphanCarve(cache.carve[sizeClass], cache.carveEnd[sizeClass], slotSize, sizeClass);
    }
    if (cache.heads[sizeClass] == nullptr)
    {
        if (cache.carve[sizeClass] == nullptr || cache.carve[sizeClass] + slotSize > cache.carveEnd[sizeClass])
        {
            char* chunk = MakeChunk(static_cast<uint32_t>(slotSize));
            if (chunk == nullptr)
                return nullptr;
            cache.carve[sizeClass] = chunk + kChunkHeaderSize;
            cache.carveEnd[sizeClass] = chunk + kChunkSize;
        }
        for (uint32_t count = 0; count < kRefillCount && cache.carve[sizeClass] + slotSize <= cache.carveEnd[sizeClass];
             ++count)
        {
            void* block = cache.carve[sizeClass] + kSlotHeaderSize;
            cache.carve[sizeClass] += slotSize;
            *static_cast<void**>(block) = cache.heads[sizeClass];
            cache.heads[sizeClass] = block;
            cache.counts[sizeClass] += 1;
        }
    }
    void* block = cache.heads[sizeClass];
    cache.heads[sizeClass] = *static_cast<void**>(block);
    cache.counts[sizeClass] -= 1;
    return block;
}

void* SizeClassHeap::AllocateShared(int sizeClass)
{
    ThreadCache& cache = tCache;
    void* block;
    if (cache.serial == m_Serial || AdoptThreadCache())
    {
        block = RefillThreadCache(cache, sizeClass);
    }
    else
    {
        // A thread past its cache's retirement takes each block from the shared list.
        SpinLock_AutoLock lock(m_Classes[sizeClass].lock);
        block = TakeLocked(sizeClass);
    }
    if (block != nullptr)
        SetLive(block, 1);
    return block;
}

void SizeClassHeap::ReleaseShared(void* pointer, int sizeClass)
{
    ThreadCache& cache = tCache;
    if (cache.serial != m_Serial && AdoptThreadCache())
    {
        *static_cast<void**>(pointer) = cache.heads[sizeClass];
        cache.heads[sizeClass] = pointer;
        cache.counts[sizeClass] += 1;
        return;
    }
    SharedClass& shared = m_Classes[sizeClass];
    SpinLock_AutoLock lock(shared.lock);
    if (cache.serial == m_Serial)
    {
        // A full cache: half of it goes to the shared list, with the block.
        const uint32_t half = cache.counts[sizeClass] / 2;
        for (uint32_t count = 0; count < half; ++count)
        {
            void* block = cache.heads[sizeClass];
            cache.heads[sizeClass] = *static_cast<void**>(block);
            *static_cast<void**>(block) = shared.freeList;
            shared.freeList = block;
        }
        cache.counts[sizeClass] -= half;
    }
    *static_cast<void**>(pointer) = shared.freeList;
    shared.freeList = pointer;
}

bool SizeClassHeap::AdoptThreadCache()
{
    ThreadCache& cache = tCache;
    if (cache.retired)
        return false;
    if (!cache.exitRegistered)
    {
        // Set first: registering the exit handler may allocate and come back here.
        cache.exitRegistered = true;
        tSizeClassCacheRetirer.armed = true;
    }
    FlushThreadCache(cache);
    cache.serial = m_Serial;
    return true;
}

void SizeClassHeap::FlushThreadCache(ThreadCache& cache)
{
    if (cache.serial == 0)
        return;
    SpinLock_AutoLock heapsLock(gSizeClassHeapsLock);
    SizeClassHeap* owner = gSizeClassHeaps;
    while (owner != nullptr && owner->m_Serial != cache.serial)
        owner = owner->m_NextLive;
    for (int sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
    {
        // The blocks of a heap that is gone stay where they are, unclaimed.
        if (owner != nullptr && (cache.heads[sizeClass] != nullptr || cache.carve[sizeClass] != nullptr))
        {
            SharedClass& shared = owner->m_Classes[sizeClass];
            SpinLock_AutoLock lock(shared.lock);
            // Kept together for the next thread when there is room; otherwise shared out.
            if (!KeepAsOrphan(shared, cache, sizeClass))
            {
                // The uncut rest of the thread's chunk becomes the shared rest when that is used
                // up, without touching its pages; otherwise it is listed block by block, under the
                // freed blocks, which are handed out again first while they are warm.
                const uintptr_t slotSize = SlotSize(sizeClass);
                if (shared.carve == nullptr || shared.carve + slotSize > shared.carveEnd)
                {
                    shared.carve = cache.carve[sizeClass];
                    shared.carveEnd = cache.carveEnd[sizeClass];
                }
                else
                {
                    for (char* slot = cache.carve[sizeClass];
                         slot != nullptr && slot + slotSize <= cache.carveEnd[sizeClass]; slot += slotSize)
                    {
                        *reinterpret_cast<void**>(slot + kSlotHeaderSize) = shared.freeList;
                        shared.freeList = slot + kSlotHeaderSize;
                    }
                }
                while (void* block = cache.heads[sizeClass])
                {
                    cache.heads[sizeClass] = *static_cast<void**>(block);
                    *static_cast<void**>(block) = shared.freeList;
                    shared.freeList = block;
                }
            }
        }
        cache.heads[sizeClass] = nullptr;
        cache.counts[sizeClass] = 0;
        cache.carve[sizeClass] = nullptr;
        cache.carveEnd[sizeClass] = nullptr;
    }
    cache.serial = 0;
}

void SizeClassHeap::RetireThreadCache()
{
    FlushThreadCache(tCache);
    tCache.retired = true;
}
