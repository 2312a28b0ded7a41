#include "Runtime/dozidad/memory/Allocator.h"

#include "Runtime/core/memory/Allocation.h"

namespace dozidad
{
namespace memory
{
void* DozidadAllocator::Allocate(size_t size, size_t alignment)
{
    return AllocateWithLabel(size, static_cast<uint32_t>(alignment == 0 ? 1 : alignment), m_Label, 0, __FILE__,
                             __LINE__);
}

void DozidadAllocator::Deallocate(void* pointer)
{
    if (pointer != nullptr)
        FreeWithLabel(pointer, m_Label);
}

void* InPlaceAllocator::Allocate(size_t size, size_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    const uintptr_t cursor = reinterpret_cast<uintptr_t>(m_Cursor);
    const uintptr_t aligned = (cursor + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(m_Buffer) + m_Size;
    if (aligned > end || end - aligned < size)
        return nullptr;
    m_Cursor = reinterpret_cast<uint8_t*>(aligned + size);
    return reinterpret_cast<void*>(aligned);
}
}
}
