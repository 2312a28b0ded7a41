// Shared between the runtime's own source files only: raw access to object headers and raw
// collected allocation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptFrames.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

struct ScriptObjectAccess
{
    static void SetClass(ScriptObject* object, ScriptClass* klass) { object->m_ScriptClass = klass; }
    static void SetLength(ScriptString* string, int32_t length) { string->m_Length = length; }
    static void SetLength(ScriptArray* array, int32_t length) { array->m_Length = length; }
};

namespace ScriptRuntimeInternal
{
void EnsureCollectorStarted();
// Zeroed collected memory; `mayHoldReferences` false gives memory the collector does not
// scan. Null only when the heap is exhausted.
void* AllocateCollected(std::size_t size, bool mayHoldReferences);
// Memory the collector does not scan, of which only the first `clearedBytes` are zeroed.
void* AllocateCollectedUncleared(std::size_t size, std::size_t clearedBytes);
[[noreturn]] void FatalOutOfMemory(std::size_t size);
// The part of the collected heap backed by large pages where the system offers them (empty
// elsewhere): the large-page-aligned interior of the heap reserved at start.
struct LargePageRange
{
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};
LargePageRange GetLargePageRange();

// An exception object of a core library class (namespace, name) with a message; the
// stack trace is recorded when it is raised.
ScriptObject* MakeCoreException(const char* nameSpace, const char* name, const char* message);
}
