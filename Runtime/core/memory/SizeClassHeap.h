// SizeClassHeap: small blocks (up to 1 KiB, 16-byte aligned) in 64 KiB chunks that each
// hold one slot size, cut from one address range the process reserves once. A pointer's
// chunk is found by masking its address and its slot by a multiply, and a mark in each
// slot's header tells a live block, so ownership is a range check and a few loads, and
// the answer stays exact. Each thread (whether or not it was set up) cuts its fresh
// blocks from chunks of its own and keeps the blocks it freed, per size, in a cache of
// its own, for one heap at a time, as the engine has one; a full cache passes half of a
// size to the heap's shared lists, and an ending thread leaves each size's blocks and chunk
// rest together for the next thread that needs the size (to the shared lists when 16 such
// sets of the size are waiting already). Chunks are never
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
        if (cache.serial == m_Serial && CacheHasRoom(cache.counts[sizeClass], sizeClass))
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
    // Up to a chunk's worth of bytes per size (about 4 MiB a thread over every size): many
    // small blocks, since blocks passed to the shared list go on to other threads, and a block
    // that shares a cache line with another thread's block slows both threads on every write.
    static constexpr uintptr_t kCacheBytesPerClass = 0x10000;
    static bool CacheHasRoom(const uint32_t count, int sizeClass) { return (count + 1) * SlotSize(sizeClass) <= kCacheBytesPerClass; }
    static constexpr uint32_t kRefillCount = 16;

    // Constant-initialised, so reaching it costs no guard on any thread.
    struct ThreadCache
    {
        uint64_t serial;
        bool retired;
        bool exitRegistered;
        void* heads[kClassCount];
        uint32_t counts[kClassCount];
        // The uncut rest of the chunk this thread cuts blocks of each size from: a thread's
        // fresh blocks share no cache lines, live marks included, with another thread's.
        char* carve[kClassCount];
        char* carveEnd[kClassCount];
    };

    // What an ended thread left of one size: its cached blocks and the uncut rest of its
    // chunk, kept together so that one thread takes them over. Blocks of one chunk handed
    // to several threads would put two threads' blocks, and their live marks, in one cache
    // line, and every write to them would bounce the line between the threads.
    struct Orphan
    {
        void* blocks = nullptr;
        uint32_t count = 0;
        char* carve = nullptr;
        char* carveEnd = nullptr;
    };
    static constexpr int kOrphansPerClass = 16;

    struct alignas(64) SharedClass
    {
        SpinLock lock;
        void* freeList = nullptr;
        char* carve = nullptr;
        char* carveEnd = nullptr;
        Orphan orphans[kOrphansPerClass];
    };

    static constexpr uintptr_t kChunkSize = 0x10000;
    // A chunk starts with its owner and its slot size; the slots follow.
    static constexpr uintptr_t kChunkHeaderSize = 64;
    // Each slot is a 16-byte header, whose first byte is the live mark, and the block. The
    // mark sits beside the block's own bytes, so it shares a cache line with no block of
    // another thread that the block itself does not.
    static constexpr uintptr_t kSlotHeaderSize = 16;

    struct ChunkHeader
    {
        uint64_t owner;
        uint32_t slotSize;
        // ceil(2^32 / slotSize): a slot's index from an offset by a multiply.
        uint32_t slotReciprocal;
    };

    static constexpr uintptr_t SlotSize(int sizeClass) { return static_cast<uintptr_t>(sizeClass + 1) * 16 + kSlotHeaderSize; }

    static std::atomic<uint8_t>* LiveMark(const void* pointer)
    {
        return reinterpret_cast<std::atomic<uint8_t>*>(reinterpret_cast<uintptr_t>(pointer) - kSlotHeaderSize);
    }

    // The size class of a live block of this heap, or -1.
    int LiveClassOf(const void* pointer) const
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        const uintptr_t offset = address - sRangeBase.load(std::memory_order_acquire);
        const uintptr_t inChunk = address & (kChunkSize - 1);
        // Only the chunks made so far are mapped; blocks sit on 16-byte steps past the header.
        if (offset >= sRangeMade.load(std::memory_order_acquire) || (address & 15) != 0 ||
            inChunk < kChunkHeaderSize + kSlotHeaderSize)
            return -1;
        const ChunkHeader* header = reinterpret_cast<const ChunkHeader*>(address & ~(kChunkSize - 1));
        if (header->owner != m_Serial)
            return -1;
        // Only a slot's block start is ever marked: any other address is refused before
        // its would-be mark, which is a block's own bytes, is read.
        const uint64_t slotOffset = inChunk - kChunkHeaderSize - kSlotHeaderSize;
        const uint64_t slot = (slotOffset * header->slotReciprocal) >> 32;
        if (slot * header->slotSize != slotOffset || LiveMark(pointer)->load(std::memory_order_acquire) == 0)
            return -1;
        return static_cast<int>((header->slotSize - kSlotHeaderSize) / 16 - 1);
    }

    static void SetLive(void* pointer, uint8_t live) { LiveMark(pointer)->store(live, std::memory_order_release); }

    void* AllocateShared(int sizeClass);
    void ReleaseShared(void* pointer, int sizeClass);
    // Takes one free block of the class; called with the class locked.
    void* TakeLocked(int sizeClass);
    // Fills the calling thread's empty cache of a class and returns one of its blocks.
    void* RefillThreadCache(ThreadCache& cache, int sizeClass);
    // Both with the class locked. Moves an ended thread's blocks of the class into the
    // calling thread's empty cache, or a chunk rest into its carve; false when none is left.
    bool AdoptOrphanBlocks(ThreadCache& cache, int sizeClass);
    bool AdoptOrphanCarve(char*& carve, char*& carveEnd, uintptr_t slotSize, int sizeClass);
    // Keeps an ending thread's blocks of the class together for one thread to take over;
    // false when every place is taken.
    static bool KeepAsOrphan(SharedClass& shared, ThreadCache& cache, int sizeClass);
    // A new chunk of blocks of the size, owned by this heap; null when the range is used up.
    char* MakeChunk(uint32_t slotSize);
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
