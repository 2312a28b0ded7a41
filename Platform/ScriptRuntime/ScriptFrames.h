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

// Frames nest, so leaving one puts back the depth found on entering it: a store of a value
// already at hand, where a decrement would first wait for the entry's store to be read back.
struct FrameScope
{
    explicit FrameScope(const ScriptMethod* method)
    {
        FrameStack& stack = t_Frames;
        m_Depth = stack.depth;
        if (m_Depth < kMaxNamedFrames)
            stack.frames[m_Depth] = method;
        stack.depth = m_Depth + 1;
    }
    ~FrameScope() { t_Frames.depth = m_Depth; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    int m_Depth;
};
}
