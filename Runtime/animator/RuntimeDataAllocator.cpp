#include "Runtime/animator/RuntimeDataAllocator.h"

#include <xmmintrin.h>

namespace
{
// A few blocks hold a character's records; an animator without a controller keeps one.
constexpr size_t kChainBlockSize = 8 * 1024;
constexpr size_t kCacheLine = 64;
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
        if (p >= block->dataStart && p < block->dataStart + block->capacity)
            return true;
    }
    return false;
}

void RuntimeDataAllocator::Prefetch() const
{
    for (const auto* block = m_Chain.GetFirstBlock(); block != nullptr; block = block->next)
    {
        const uint8_t* end = block == m_Chain.GetLastBlock() ? m_Chain.GetPosition() : block->dataStart + block->capacity;
        for (const uint8_t* line = block->dataStart; line < end; line += kCacheLine)
            _mm_prefetch(reinterpret_cast<const char*>(line), _MM_HINT_T0);
    }
}
