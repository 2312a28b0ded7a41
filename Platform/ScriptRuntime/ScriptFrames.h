// The stack of methods entered through Invoke on this thread, for stack traces; deeper frames
// are counted but not named. Plain data so that the per-call cost is two stores; in a header of
// its own since the inline invoke records its frame too.
#pragma once

#include "Platform/ScriptRuntime/ScriptMetadata.h"

namespace ScriptRuntimeInternal
{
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

struct FrameScope
{
    explicit FrameScope(const ScriptMethod* method) { PushFrame(method); }
    ~FrameScope() { PopFrame(); }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};
}
