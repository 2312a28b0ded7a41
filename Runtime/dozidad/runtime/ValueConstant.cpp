/*
 * Takes raw memory from the caller's allocator and constructs each entry in place, so that the
 * defaults of ValueConstant are set before the array is handed out.
 */
#include "Runtime/dozidad/runtime/ValueConstant.h"

#include <new>

namespace dozidad
{
ValueConstant* NewValueConstantArray(memory::Allocator& allocator, uint32_t count)
{
    if (count == 0)
        return nullptr;
    void* memory = allocator.Allocate(sizeof(ValueConstant) * count, alignof(ValueConstant));
    if (memory == nullptr)
        return nullptr;
    ValueConstant* values = static_cast<ValueConstant*>(memory);
    for (uint32_t i = 0; i < count; ++i)
        new (&values[i]) ValueConstant();
    return values;
}
}
