#include "Runtime/core/memory/BaseAllocator.h"

void* BaseAllocator::Reallocate(void*, uint64_t, uint32_t)
{
    return nullptr;
}

void BaseAllocator::AddBlock(uint64_t size, uint64_t overhead)
{
    m_AllocatedBytes += size;
    m_OverheadBytes += overhead;
    if (m_AllocatedBytes > m_PeakAllocatedBytes)
        m_PeakAllocatedBytes = m_AllocatedBytes;
    m_AllocationCount += 1;
}

void BaseAllocator::RemoveBlock(uint64_t size, uint64_t overhead)
{
    m_AllocatedBytes -= size;
    m_OverheadBytes -= overhead;
    m_AllocationCount -= 1;
}
