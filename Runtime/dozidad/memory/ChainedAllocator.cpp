#include "Runtime/dozidad/memory/ChainedAllocator.h"

#include <algorithm>
#include <limits>

#include "Runtime/core/memory/Allocation.h"

namespace dozidad
{
namespace memory
{
namespace
{
uint8_t* AlignUp(uint8_t* pointer, size_t alignment)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(pointer);
    return reinterpret_cast<uint8_t*>((value + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1));
}
}

bool ChainedAllocator::AppendBlock(size_t capacity)
{
    // A capacity near the top of size_t would wrap with the header to a tiny block that is then
    // believed to hold it all.
    if (capacity > std::numeric_limits<size_t>::max() - kBlockOverhead)
        return false;
    void* memory = AllocateWithLabel(capacity + kBlockOverhead, 16, kAnimationMemLabel, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return false;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->dataStart = AlignUp(static_cast<uint8_t*>(memory) + sizeof(Block), 16);
    block->capacity = capacity;
    if (m_LastBlock != nullptr)
        m_LastBlock->next = block;
    else
        m_FirstBlock = block;
    m_LastBlock = block;
    m_Position = block->dataStart;
    return true;
}

void* ChainedAllocator::Allocate(size_t size, size_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    if (m_LastBlock == nullptr && !AppendBlock(m_DefaultBlockSize))
        return nullptr;
    // Judged on the aligned position, so a block reserved to a run's exact size holds the run.
    const uint8_t* end = m_LastBlock->dataStart + m_LastBlock->capacity;
    uint8_t* result = AlignUp(m_Position, alignment);
    if (result > end || static_cast<size_t>(end - result) < size)
    {
        // A fresh block's data start is 16-aligned; larger alignments keep their padding room.
        const size_t padding = alignment > 16 ? alignment - 1 : 0;
        if (size > std::numeric_limits<size_t>::max() - padding ||
            !AppendBlock(std::max(m_DefaultBlockSize, size + padding)))
            return nullptr;
        result = AlignUp(m_Position, alignment);
    }
    m_Position = result + size;
    return result;
}

void ChainedAllocator::Reserve(size_t size)
{
    if (size == 0)
        return;
    const size_t capacity = m_LastBlock == nullptr ? size : std::max(size, m_DefaultBlockSize);
    AppendBlock(capacity);
}

void ChainedAllocator::Reset()
{
    Block* block = m_FirstBlock;
    while (block != nullptr)
    {
        Block* next = block->next;
        FreeWithLabel(block, kAnimationMemLabel);
        block = next;
    }
    m_FirstBlock = nullptr;
    m_LastBlock = nullptr;
    m_Position = nullptr;
}
}
}
