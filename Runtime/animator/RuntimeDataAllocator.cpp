/*
 * Serves allocations from a block chain during a build and from the heap otherwise, and tells the
 * two apart by address when memory comes back.
 */
#include "Runtime/animator/RuntimeDataAllocator.h"

namespace
{
// A few blocks hold a character's records; an animator without a controller keeps one.
constexpr size_t kChainBlockSize = 8 * 1024;
}

RuntimeDataAllocator::RuntimeDataAllocator(MemLabel label) : m_Heap(label), m_Chain(kChainBlockSize) {}

void* RuntimeDataAllocator::Allocate(size_t size, size_t alignment)
{
    if (m_Building)
    {
        if (void* pointer = m_Chain.Allocate(size, alignment))
            return pointer;
    }
    return m_Heap.Allocate(size, alignment);
}

void RuntimeDataAllocator::Deallocate(void* pointer)
{
    if (pointer == nullptr || IsInChain(pointer))
        return;
    m_Heap.Deallocate(pointer);
}

bool RuntimeDataAllocator::IsInChain(const void* pointer) const
{
    const uint8_t* p = static_cast<const uint8_t*>(pointer);
    for (const auto* block = m_Chain.GetFirstBlock(); block != nullptr; block = block->next)
    {
        // The end is exclusive: in a block of 8192 bytes, offset 8191 belongs to it and offset
        // 8192 does not.
        if (p >= block->dataStart && p < block->dataStart + block->capacity)
            return true;
    }
    return false;
}
