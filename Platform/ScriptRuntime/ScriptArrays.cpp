// Rank-1 arrays: the array class of an element class, creation and element addresses.
// Elements follow the 24-byte array header; arrays without references are not scanned.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptRuntimeInternal.h"

namespace ScriptRuntime
{
namespace
{
ScriptArray* MakeArray(ScriptClass* elementClass, int32_t length, bool clearElements)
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
    // Elements the collector scans are always cleared: it must never see stale pointers.
    void* memory = clearElements || mayHoldReferences
                       ? ScriptRuntimeInternal::AllocateCollected(size, mayHoldReferences)
                       : ScriptRuntimeInternal::AllocateCollectedUncleared(size, ScriptArray::kDataOffset);
    if (memory == nullptr)
        ScriptRuntimeInternal::FatalOutOfMemory(size);
    ScriptRuntimeDetail::ConstructionScope scope(arrayClass);
    arrayClass->createZeroed(memory);
    auto* array = static_cast<ScriptArray*>(memory);
    ScriptObjectAccess::SetLength(array, length);
    return array;
}
}

ScriptArray* ArrayNew(ScriptClass* elementClass, int32_t length)
{
    return MakeArray(elementClass, length, true);
}

ScriptArray* ArrayNewForWriting(ScriptClass* elementClass, int32_t length)
{
    return MakeArray(elementClass, length, false);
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
