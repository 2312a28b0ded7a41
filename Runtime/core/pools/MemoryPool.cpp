/*
 * Hands out fixed-size blocks from a linked list that runs through the free blocks themselves.
 * Allocate pops the head, Deallocate pushes onto it, and AddBubble refills the list with a newly
 * cut chunk once it is empty. The pool remembers its chunks so that DeallocateAll can return them.
 * A separate process-wide list holds registered pools until the shutdown function destroys them.
 */
#include "Runtime/core/pools/MemoryPool.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"

namespace
{
// A free block has to hold the link to the next one, so with 8-byte pointers a block size of 4 is
// raised to 8.
constexpr uint32_t kMinimumBlockSize = sizeof(void*);
constexpr uint32_t kBubbleAlignment = 16;

// Links are copied, not assigned: a block size that is not a multiple of the pointer
// size leaves them unaligned.
inline void* NextFreeBlock(void* block)
{
    void* next;
    memcpy(&next, block, sizeof(next));
    return next;
}

inline void SetNextFreeBlock(void* block, void* next)
{
    memcpy(block, &next, sizeof(next));
}

LabelledArray<MemoryPool*> gRegisteredPools(kMemPoolAlloc);
}

// Members initialise in declaration order, so each size can use the one before it. Block size 24
// and bubble size 100 give 4 blocks, with the last 4 bytes unused. No bubble is allocated until
// the first Allocate.
MemoryPool::MemoryPool(bool, const char*, int blockSize, int bubbleSize, MemLabel label)
    : m_BlockSize(std::max<uint32_t>(static_cast<uint32_t>(blockSize), kMinimumBlockSize)),
      m_BubbleSize(std::max<uint32_t>(static_cast<uint32_t>(bubbleSize), m_BlockSize)),
      m_BlocksPerBubble(m_BubbleSize / m_BlockSize),
      m_Bubbles(label),
      m_Label(label)
{
}

MemoryPool::~MemoryPool()
{
    DeallocateAll();
    m_Bubbles.Release();
}

void* MemoryPool::Allocate(size_t size)
{
    if (size > m_BlockSize)
    {
        LogError(FormatString("requested larger amount than block size! requested: %d, blocksize: %d",
                              static_cast<int>(size), static_cast<int>(m_BlockSize)),
                 0, 144);
        return nullptr;
    }
    if (m_FreeList == nullptr)
        AddBubble();
    if (m_FreeList == nullptr)
        return nullptr;

    void* block = m_FreeList;
    m_FreeList = NextFreeBlock(block);
    return block;
}

void MemoryPool::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    // The link overwrites the start of the block, so its old contents are lost. The block must
    // come from this pool and not be free already, or the list would be corrupted.
    SetNextFreeBlock(block, m_FreeList);
    m_FreeList = block;
}

void MemoryPool::DeallocateAll()
{
    for (size_t i = 0; i < m_Bubbles.Size(); ++i)
        FreeWithLabel(m_Bubbles[i], m_Label);
    // Clear keeps the array's storage, so the pool can be used again; the destructor releases it.
    m_Bubbles.Clear();
    m_FreeList = nullptr;
}

void MemoryPool::AddBubble()
{
    char* bubble = static_cast<char*>(
        AllocateWithLabel(m_BubbleSize, kBubbleAlignment, m_Label, 0, __FILE__, __LINE__));
    // A bubble that cannot be recorded could not be found again by DeallocateAll, so it is given
    // back at once.
    if (bubble != nullptr && !m_Bubbles.PushBack(bubble))
    {
        FreeWithLabel(bubble, m_Label);
        bubble = nullptr;
    }
    if (bubble == nullptr)
    {
        LogError("out of memory!", 0, 125);
        return;
    }

    // Threaded in address order so that fresh blocks are handed out front to back.
    const uint32_t last = m_BlocksPerBubble - 1;
    // With 32-byte blocks in a 128-byte bubble, the links go 0 to 32 to 64 to 96, and the last
    // block then points to the old list head.
    for (uint32_t k = 0; k < last; ++k)
        SetNextFreeBlock(bubble + k * m_BlockSize, bubble + (k + 1) * m_BlockSize);
    SetNextFreeBlock(bubble + last * m_BlockSize, m_FreeList);
    m_FreeList = bubble;
}

void RegisterMemoryPool(MemoryPool* pool)
{
    gRegisteredPools.PushBack(pool);
}

void StaticDestroyMemoryPools()
{
    for (size_t i = 0; i < gRegisteredPools.Size(); ++i)
    {
        MemoryPool* pool = gRegisteredPools[i];
        // Read before the destructor runs, because the memory is freed under this label after the
        // pool object has ended.
        const MemLabel label = pool->GetLabel();
        pool->~MemoryPool();
        FreeWithLabel(pool, label);
    }
    gRegisteredPools.Release();
}

void SwapRegisteredMemoryPools(LabelledArray<MemoryPool*>& pools)
{
    gRegisteredPools.Swap(pools);
}
