// MemoryPool: blocks of one fixed size carved from large chunks ("bubbles") and
// recycled through an intrusive free list, for objects made and dropped in great
// numbers. Bubbles come from the labelled allocation entry points and go back only
// all at once. Not thread-safe: owners lock when they share a pool.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/core/pools/LabelledArray.h"

class MemoryPool
{
public:
    // The name and thread check are accepted for the callers' sake and not kept. A bubble
    // smaller than one block is raised to one block.
    MemoryPool(bool threadCheck, const char* name, int blockSize, int bubbleSize, MemLabel label);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // Null (with a message) when size exceeds the block size, or when no bubble can be had.
    void* Allocate(size_t size);
    void* Allocate() { return Allocate(m_BlockSize); }
    void Deallocate(void* block);
    // Every block handed out so far becomes invalid.
    void DeallocateAll();

    uint32_t GetBlockSize() const { return m_BlockSize; }
    uint32_t GetBubbleSize() const { return m_BubbleSize; }
    uint32_t GetBlocksPerBubble() const { return m_BlocksPerBubble; }
    size_t GetBubbleCount() const { return m_Bubbles.Size(); }
    MemLabel GetLabel() const { return m_Label; }

private:
    void AddBubble();

    uint32_t m_BlockSize;
    uint32_t m_BubbleSize;
    uint32_t m_BlocksPerBubble;
    LabelledArray<void*> m_Bubbles;
    void* m_FreeList = nullptr;  // each free block starts with the next one's address
    MemLabel m_Label;
};

// Pools that live for the whole program: allocated with NewWithLabel under their own
// label and handed over here; StaticDestroyMemoryPools destroys and frees each of them
// at shutdown (it belongs in the static start-up table's shutdown functions).
void RegisterMemoryPool(MemoryPool* pool);
void StaticDestroyMemoryPools();
// Exchanges the registered pools with the caller's list (label kMemPoolAlloc): a test that runs
// the shutdown sets the program's own pools aside first and puts them back after.
void SwapRegisteredMemoryPools(LabelledArray<MemoryPool*>& pools);
