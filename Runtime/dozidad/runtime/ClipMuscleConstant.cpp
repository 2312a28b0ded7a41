/*
 * Builds a muscle clip record in allocator memory with its index entries at -1, which the curve
 * readers take as unmapped.
 */
#include "Runtime/dozidad/runtime/ClipMuscleConstant.h"

#include <new>

namespace dozidad
{
namespace animation
{
ClipMuscleConstant::ClipMuscleConstant()
{
    for (int32_t& index : m_IndexArray.data)
        index = -1;
}

ClipMuscleConstant* NewClipMuscleConstant(memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(ClipMuscleConstant), 16);
    return memory != nullptr ? new (memory) ClipMuscleConstant() : nullptr;
}
}
}
