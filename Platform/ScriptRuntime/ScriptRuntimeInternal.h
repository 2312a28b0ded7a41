// Shared between the runtime's own source files only: raw access to object headers, raw
// collected allocation, and the per-thread stack of invoked methods.
#pragma once

#include <cstddef>
#include <cstdint>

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
[[noreturn]] void FatalOutOfMemory(std::size_t size);

// The stack of methods entered through Invoke on this thread, for stack traces; deeper
// frames are counted but not named. Plain data so that the per-call cost is two stores.
constexpr int kMaxNamedFrames = 128;
struct FrameStack
{
    const ScriptMethod* frames[kMaxNamedFrames];
    int depth;
};
inline constinit thread_local FrameStack t_Frames = {};

inline void PushFrame(const ScriptMethod* method)
{
    FrameStack& stack = t_Frames;
    if (stack.depth < kMaxNamedFrames)
        stack.frames[stack.depth] = method;
    ++stack.depth;
}

inline void PopFrame()
{
    --t_Frames.depth;
}

// An exception object of a core library class (namespace, name) with a message; the
// stack trace is recorded when it is raised.
ScriptObject* MakeCoreException(const char* nameSpace, const char* name, const char* message);

struct FrameScope
{
    explicit FrameScope(const ScriptMethod* method) { PushFrame(method); }
    ~FrameScope() { PopFrame(); }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};
}
