// IndexPool: compact integer ids from 1 upward, reused last-freed first, for meshes
// that need a small id. A free list threaded through an array of next-free indices,
// allocated under the "DynamicArray" label. Not thread-safe.
#pragma once

#include <cstdint>

#include "Runtime/core/pools/LabelledArray.h"

class IndexPool
{
public:
    IndexPool();

    // 0 (never a valid id) only when the array cannot grow.
    uint32_t Allocate();
    // index must be one that Allocate handed out and that is not free already; 0 or one above
    // every id handed out is refused with a logged error.
    void Free(uint32_t index);

private:
    LabelledArray<uint32_t> m_NextFree;  // entry i: the free index after i
    uint32_t m_FirstFree;
};
