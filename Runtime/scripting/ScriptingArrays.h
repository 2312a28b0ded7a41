// Script arrays as the engine uses them: creation, length and element addresses, and the
// pointer-sized element family for arrays of object references. Elements lie back to back
// after the runtime's array header. Callers check bounds; these functions do not.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/scripting/ScriptingGlue.h"

// The element size is the class's own; the argument is only informational.
ScriptArray* ScriptingArrayNew(ScriptingClassPtr elementClass, int32_t elementSize, int32_t length);
// For an array the caller fills element by element at once: value elements are not cleared
// first (see ScriptRuntime::ArrayNewForWriting).
ScriptArray* ScriptingArrayNewForWriting(ScriptingClassPtr elementClass, int32_t length);
// 0 for null.
int32_t GetScriptingArrayLength(const ScriptArray* array);

inline void* ScriptingArrayElementAddress(ScriptArray* array, int32_t index, int32_t elementSize)
{
    return static_cast<char*>(array->GetData()) + static_cast<std::ptrdiff_t>(index) * elementSize;
}

// Pointer-sized elements: object references, or native pointers kept in an IntPtr array.
inline ScriptingObjectPtr* ScriptingArrayObjectElementAddress(ScriptArray* array, int32_t index)
{
    return static_cast<ScriptingObjectPtr*>(array->GetData()) + index;
}
inline void** ScriptingArrayPointerElementAddress(ScriptArray* array, int32_t index)
{
    return static_cast<void**>(array->GetData()) + index;
}
inline void ScriptingArraySetObject(ScriptArray* array, int32_t index, ScriptingObjectPtr object)
{
    *ScriptingArrayObjectElementAddress(array, index) = object;
}
inline void ScriptingArraySetPointer(ScriptArray* array, int32_t index, void* pointer)
{
    *ScriptingArrayPointerElementAddress(array, index) = pointer;
}
inline ScriptingObjectPtr GetScriptingArrayElement(ScriptArray* array, int32_t index)
{
    return *ScriptingArrayObjectElementAddress(array, index);
}
inline void* GetScriptingArrayPointer(ScriptArray* array, int32_t index)
{
    return *ScriptingArrayPointerElementAddress(array, index);
}
