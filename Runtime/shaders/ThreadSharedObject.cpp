/*
 * Drops one reference and, on the last, runs the virtual destructor before freeing the memory.
 */
#include "Runtime/shaders/ThreadSharedObject.h"

#include "Runtime/core/memory/Allocation.h"

void ThreadSharedObject::ReleaseWithLabel(MemLabel label)
{
    if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) != 1)
        return;
    this->~ThreadSharedObject();
    FreeWithLabel(this, label);
}
