/*
 * The constructor picks the inline array or an allocated block, and the destructor tells them
 * apart by comparing the pointer.
 */
#include "Runtime/particles/effects/StripScratch.h"

#include "Runtime/core/memory/Allocation.h"

StripScratch::StripScratch(size_t count) : m_Points(m_Stack)
{
    // 165 points need 1980 + 15 = 1995 bytes and stay inline; 166 need 2007 and are allocated.
    if (count * sizeof(Vector3f) + 15 > kStackBytes)
        m_Points = static_cast<Vector3f*>(
            AllocateWithLabel(count * sizeof(Vector3f), alignof(Vector3f), kMemTempAlloc, 0, __FILE__, __LINE__));
}

StripScratch::~StripScratch()
{
    if (m_Points != m_Stack)
        FreeWithLabel(m_Points, kMemTempAlloc);
}
