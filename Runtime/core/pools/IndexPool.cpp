#include "Runtime/core/pools/IndexPool.h"

#include <cassert>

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
    assert(index != 0 && index < m_NextFree.Size());
    m_NextFree[index] = m_FirstFree;
    m_FirstFree = index;
}
