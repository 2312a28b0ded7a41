#include "Runtime/core/memory/IphoneNewLabelAllocator.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
// The system heap's own alignment; above it blocks come from posix_memalign.
constexpr uint32_t kSystemHeapAlignment = alignof(std::max_align_t);

void* SystemAllocate(uint64_t size, uint32_t alignment)
{
    if (alignment <= kSystemHeapAlignment)
        return malloc(size);
    void* block = nullptr;
    if (posix_memalign(&block, alignment, size) != 0)
        return nullptr;
    return block;
}
}

void* IphoneNewLabelAllocator::Allocate(uint64_t size, uint32_t alignment)
{
    if (size >= kMaxAllocationSize)
        return nullptr;
    if (alignment <= kSystemHeapAlignment && size <= SizeClassHeap::kLargestBlock)
    {
        if (void* block = m_SmallBlocks.Allocate(size))
            return block;
    }
    void* block = SystemAllocate(size, alignment);
    if (block == nullptr)
        return nullptr;
    if (!m_Blocks.Insert(block))
    {
        free(block);
        return nullptr;
    }
    return block;
}

void* IphoneNewLabelAllocator::Reallocate(void* pointer, uint64_t size, uint32_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (size >= kMaxAllocationSize)
        return nullptr;
    if (const uint64_t smallSize = m_SmallBlocks.GetBlockSize(pointer))
    {
        void* block = Allocate(size, alignment);
        if (block == nullptr)
            return nullptr;
        memcpy(block, pointer, smallSize < size ? smallSize : size);
        m_SmallBlocks.TryDeallocate(pointer);
        return block;
    }
    if (!m_Blocks.Contains(pointer))
        return nullptr;
    if (alignment > kSystemHeapAlignment && size != 0)
    {
        void* block = Allocate(size, alignment);
        if (block == nullptr)
            return nullptr;
        const uint64_t oldSize = malloc_usable_size(pointer);
        memcpy(block, pointer, oldSize < size ? oldSize : size);
        m_Blocks.Remove(pointer);
        free(pointer);
        return block;
    }
    // realloc of 0 bytes would free the block and answer null, which callers read as a
    // failure that kept the old block: ask for one byte instead.
    m_Blocks.Remove(pointer);
    void* block = realloc(pointer, size != 0 ? size : 1);
    if (block == nullptr)
    {
        // Nodes are never freed here, so the old block's mark always goes back in.
        m_Blocks.Insert(pointer);
        return nullptr;
    }
    // Fails only when the system heap cannot spare a node; the moved block is returned
    // all the same so the caller keeps its data.
    m_Blocks.Insert(block);
    return block;
}

void IphoneNewLabelAllocator::Deallocate(void* pointer)
{
    // The bit is cleared before the block goes back, so a thread that is handed the
    // same address at once can record it again.
    TryDeallocate(pointer);
}

bool IphoneNewLabelAllocator::TryDeallocate(void* pointer)
{
    if (m_SmallBlocks.TryDeallocate(pointer))
        return true;
    if (pointer == nullptr || !m_Blocks.Remove(pointer))
        return false;
    free(pointer);
    return true;
}

bool IphoneNewLabelAllocator::Contains(const void* pointer)
{
    return m_SmallBlocks.Contains(pointer) || (pointer != nullptr && m_Blocks.Contains(pointer));
}

uint64_t IphoneNewLabelAllocator::GetPtrSize(const void* pointer) const
{
    if (const uint64_t smallSize = m_SmallBlocks.GetBlockSize(pointer))
        return smallSize;
    if (pointer == nullptr || !m_Blocks.Contains(pointer))
        return 0;
    return malloc_usable_size(const_cast<void*>(pointer));
}
