// Rank-1 arrays: the array class of an element class, creation and element addresses.
// Elements follow the 24-byte array header; arrays without references are not scanned.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptRuntimeInternal.h"

namespace ScriptRuntime
{
ScriptArray* ArrayNew(ScriptClass* elementClass, int32_t length)
{
    if (elementClass == nullptr)
        return nullptr;
    if (length < 0)
    {
        LogRuntimeError("Negative length %d for an array of %s", length, elementClass->name);
        return nullptr;
    }
    ScriptClass* arrayClass = ScriptMetadata::GetArrayClass(elementClass);
    ScriptMetadata::CompleteClasses();
    std::size_t size = ScriptArray::kDataOffset +
                       static_cast<std::size_t>(length) * static_cast<std::size_t>(arrayClass->elementSize);
    // Asked of the element class now: a struct learns whether it holds references only
    // when its members are declared, which may come after its array class was made.
    bool elementIsValue = elementClass->category == ScriptClassCategory::ValueType ||
                          elementClass->category == ScriptClassCategory::Enum;
    bool mayHoldReferences = !elementIsValue || elementClass->hasReferences;
    void* memory = ScriptRuntimeInternal::AllocateCollected(size, mayHoldReferences);
    if (memory == nullptr)
        ScriptRuntimeInternal::FatalOutOfMemory(size);
    ScriptRuntimeDetail::ConstructionScope scope(arrayClass);
    arrayClass->createZeroed(memory);
    auto* array = static_cast<ScriptArray*>(memory);
    ScriptObjectAccess::SetLength(array, length);
    return array;
}

int32_t ArrayLength(const ScriptArray* array)
{
    return array != nullptr ? array->GetLength() : 0;
}

void* ArrayElementAddress(ScriptArray* array, int32_t index)
{
    const ScriptClass* klass = array->GetScriptClass();
    return static_cast<char*>(array->GetData()) + static_cast<std::ptrdiff_t>(index) * klass->elementSize;
}
}
