/*
 * Carves requests from the space between m_Top and m_End and takes a new chunk under the label
 * when an aligned request does not fit. ReleaseAll frees the chunks under that same label and
 * resets both pointers.
 */
#include "Runtime/core/memory/ChunkAllocator.h"

#include <algorithm>

#include "Runtime/core/memory/Allocation.h"

namespace
{
// Rounds up, for powers of two: 0x1009 at 16 becomes 0x1010.
uintptr_t AlignChunkAddress(uintptr_t address, size_t alignment)
{
    return (address + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
}
}

void* ChunkAllocator::Allocate(size_t size, size_t alignment)
{
    alignment = std::max<size_t>(alignment, 1);
    if (m_Top != nullptr)
    {
        const uintptr_t start = AlignChunkAddress(reinterpret_cast<uintptr_t>(m_Top), alignment);
        if (start + size <= reinterpret_cast<uintptr_t>(m_End))
        {
            m_Top = reinterpret_cast<uint8_t*>(start + size);
            return reinterpret_cast<void*>(start);
        }
    }
    // Room for the request at any alignment, however large it is.
    const size_t chunkSize = std::max(kChunkSize, size + alignment);
    auto* chunk = static_cast<uint8_t*>(AllocateWithLabel(chunkSize, 16, m_Label, 0, __FILE__, __LINE__));
    // A failure leaves m_Top and m_End alone, so a smaller request can still fit the current
    // chunk.
    if (chunk == nullptr)
        return nullptr;
    m_Chunks.push_back(chunk);
    const uintptr_t start = AlignChunkAddress(reinterpret_cast<uintptr_t>(chunk), alignment);
    m_Top = reinterpret_cast<uint8_t*>(start + size);
    m_End = chunk + chunkSize;
    return reinterpret_cast<void*>(start);
}

void ChunkAllocator::ReleaseAll()
{
    for (uint8_t* chunk : m_Chunks)
        FreeWithLabel(chunk, m_Label);
    m_Chunks.clear();
    m_Top = m_End = nullptr;
}
