#include "Runtime/core/pools/IndexPool.h"

#include <string>

#include "Runtime/core/logging/Log.h"

IndexPool::IndexPool() : m_NextFree(kMemDynamicArray), m_FirstFree(1)
{
    // Entry 0 stands for the id that is never handed out.
    m_NextFree.PushBack(2);
}

uint32_t IndexPool::Allocate()
{
    const uint32_t index = m_FirstFree;
    // Past the highest id so far: the next new id follows this one.
    while (index >= m_NextFree.Size())
    {
        if (!m_NextFree.PushBack(static_cast<uint32_t>(m_NextFree.Size()) + 1))
            return 0;
    }
    m_FirstFree = m_NextFree[index];
    return index;
}

void IndexPool::Free(uint32_t index)
{
    // An id never handed out would be written past the array (or, as 0, handed out later).
    if (index == 0 || index >= m_NextFree.Size())
    {
        LogError("IndexPool: id " + std::to_string(index) + " was never handed out and cannot be freed");
        return;
    }
    m_NextFree[index] = m_FirstFree;
    m_FirstFree = index;
}
