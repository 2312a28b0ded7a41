// SizeClassHeap: small blocks (up to 1 KiB, 16-byte aligned) in 64 KiB chunks that each
// hold one block size, carved from one address range the process reserves once. A
// pointer's chunk is found by masking its address, and a byte per 16-byte granule at the
// chunk's start marks the live blocks, so ownership is a range check and two loads, and
// the answer stays exact. Each thread keeps the blocks it freed, per size, in a cache of
// its own (any thread, whether or not it was set up; one heap at a time, as the engine
// has one); a full cache passes half of a size to the heap's shared lists, and a
// thread's exit passes all of it. Chunks are never
// returned: a block still in use after the heap is gone stays valid memory, and is
// claimed by no one.
#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/core/memory/SpinLock.h"

class SizeClassHeap
{
public:
    static constexpr uint64_t kLargestBlock = 1024;
    static constexpr int kClassCount = static_cast<int>(kLargestBlock / 16);

    SizeClassHeap();
    ~SizeClassHeap();
    SizeClassHeap(const SizeClassHeap&) = delete;
    SizeClassHeap& operator=(const SizeClassHeap&) = delete;

    // Null above kLargestBlock, or when the reserved range is used up.
    void* Allocate(uint64_t size)
    {
        if (size > kLargestBlock)
            return nullptr;
        const int sizeClass = size == 0 ? 0 : static_cast<int>((size - 1) >> 4);
        ThreadCache& cache = tCache;
        if (cache.serial == m_Serial)
        {
            if (void* block = cache.heads[sizeClass])
            {
                cache.heads[sizeClass] = *static_cast<void**>(block);
                cache.counts[sizeClass] -= 1;
                SetLive(block, 1);
                return block;
            }
        }
        return AllocateShared(sizeClass);
    }

    // False for a pointer that is not a live block of this heap; it is left alone then.
    bool TryDeallocate(void* pointer)
    {
        const int sizeClass = LiveClassOf(pointer);
        if (sizeClass < 0)
            return false;
        SetLive(pointer, 0);
        ThreadCache& cache = tCache;
        if (cache.serial == m_Serial && cache.counts[sizeClass] < kCacheLimit)
        {
            *static_cast<void**>(pointer) = cache.heads[sizeClass];
            cache.heads[sizeClass] = pointer;
            cache.counts[sizeClass] += 1;
            return true;
        }
        ReleaseShared(pointer, sizeClass);
        return true;
    }

    bool Contains(const void* pointer) const { return LiveClassOf(pointer) >= 0; }
    // The block's full size, or 0 when it is not a live block of this heap.
    uint64_t GetBlockSize(const void* pointer) const;

    // Passes the calling thread's cached blocks back to their heap and stops caching on
    // this thread; run at the thread's exit.
    static void RetireThreadCache();

private:
    static constexpr uint32_t kCacheLimit = 64;
    static constexpr uint32_t kRefillCount = 16;

    // Constant-initialised, so reaching it costs no guard on any thread.
    struct ThreadCache
    {
        uint64_t serial;
        bool retired;
        bool exitRegistered;
        void* heads[kClassCount];
        uint32_t counts[kClassCount];
    };

    struct alignas(64) SharedClass
    {
        SpinLock lock;
        void* freeList = nullptr;
        char* carve = nullptr;
        char* carveEnd = nullptr;
    };

    static constexpr uintptr_t kChunkSize = 0x10000;
    // The first 4 KiB of a chunk hold its owner, its block size and the live marks.
    static constexpr uintptr_t kChunkHeaderSize = 0x1000;

    struct ChunkHeader
    {
        uint64_t owner;
        uint32_t blockSize;
    };

    static std::atomic<uint8_t>* LiveMark(const void* pointer)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        return reinterpret_cast<std::atomic<uint8_t>*>(address & ~(kChunkSize - 1)) + ((address & (kChunkSize - 1)) >> 4);
    }

    // The size class of a live block of this heap, or -1.
    int LiveClassOf(const void* pointer) const
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        const uintptr_t offset = address - sRangeBase.load(std::memory_order_acquire);
        // Only the chunks made so far are mapped; blocks sit on 16-byte steps past the header.
        if (offset >= sRangeMade.load(std::memory_order_acquire) || (address & 15) != 0 ||
            (address & (kChunkSize - 1)) < kChunkHeaderSize)
            return -1;
        const ChunkHeader* header = reinterpret_cast<const ChunkHeader*>(address & ~(kChunkSize - 1));
        if (header->owner != m_Serial || LiveMark(pointer)->load(std::memory_order_acquire) == 0)
            return -1;
        return static_cast<int>((header->blockSize >> 4) - 1);
    }

    static void SetLive(void* pointer, uint8_t live) { LiveMark(pointer)->store(live, std::memory_order_release); }

    void* AllocateShared(int sizeClass);
    void ReleaseShared(void* pointer, int sizeClass);
    // Takes one free block of the class; called with the class locked.
    void* TakeLocked(int sizeClass);
    // Points the calling thread's cache at this heap, first giving its blocks back to the
    // heap they came from. False on a thread whose cache is retired.
    bool AdoptThreadCache();
    static void FlushThreadCache(ThreadCache& cache);

    static thread_local ThreadCache tCache;
    // The reserved range: its start, and the bytes of it made into chunks so far (0 while
    // nothing is reserved, so no pointer is in range).
    static std::atomic<uintptr_t> sRangeBase;
    static std::atomic<uintptr_t> sRangeMade;

    uint64_t m_Serial;
    SizeClassHeap* m_NextLive = nullptr;
    SizeClassHeap* m_PreviousLive = nullptr;
    SharedClass m_Classes[kClassCount];
};
